#include "hostcore/HeadlessLoop.h"

#include "engine/core/Director.h"
#include "engine/render/View.h"

#include <cmath>
#include <stdexcept>

HeadlessLoop::HeadlessLoop(GameHost& host) : GameLoop(host)
{
    auto view = engine::View::createOffscreen(640, 1096);
    if (!view)
        throw std::runtime_error("cannot make the offscreen screen");
    engine::Director::getInstance()->setView(std::move(view));
}

void HeadlessLoop::frame() { stepGame(engine::Director::getInstance()->getAnimationInterval()); }

void HeadlessLoop::pass(double seconds)
{
    double interval = engine::Director::getInstance()->getAnimationInterval();
    // The slack keeps "wait 1" at exactly 30 frames of 1/30 s despite rounding.
    long frames = long(std::ceil(seconds / interval - 1e-6));
    for (long i = 0; i < frames && !quitRequested(); ++i)
        frame();
}
