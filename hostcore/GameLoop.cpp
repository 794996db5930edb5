#include "hostcore/GameLoop.h"

#include "engine/app/Application.h"
#include "engine/core/Director.h"
#include "hostcore/GameHost.h"
#include "hostcore/termination.h"

void GameLoop::enterBackground()
{
    inBackground_ = true;
    if (auto* app = engine::Application::getInstance())
        app->didEnterBackground();
}

void GameLoop::enterForeground()
{
    inBackground_ = false;
    restartClock();
    if (auto* app = engine::Application::getInstance())
        app->willEnterForeground();
}

bool GameLoop::quitRequested() const
{
    return quitRequested_ || engine::Director::getInstance()->hasEnded() || terminationRequested();
}

void GameLoop::close()
{
    if (!inBackground_)
        enterBackground();
}

void GameLoop::runUntilQuit()
{
    while (!quitRequested())
        frame();
}

void GameLoop::stepGame(double seconds)
{
    host_.beginFrame();
    engine::Director::getInstance()->stepFrame(seconds);
}
