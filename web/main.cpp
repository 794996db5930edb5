// The game in a web page. The page (web/page/page.js) has loaded the writable folder from
// IndexedDB into /data before this runs, and drives it through the functions below. The
// browser's main loop runs only while something moves, input waits or a callback is due.
#include "engine/app/Application.h"
#include "engine/app/HostMethods.h"
#include "engine/core/Director.h"
#include "engine/io/FileUtils.h"
#include "hostcore/ScriptPlayer.h"
#include "shell/AppDelegate.h"
#include "store/storeDebugLines.h"
#include "web/BrowserHost.h"
#include "web/BrowserLoop.h"
#include "web/a11y/accessibleMirror.h"
#include "web/changedBlocksVfs.h"
#include "web/gameDatabaseCheck.h"
#include "web/pageCalls.h"
#include "web/storeNotices.h"

#include <emscripten.h>
#include <emscripten/eventloop.h>

#include <cmath>

#include <memory>
#include <sstream>
#include <string>

namespace {

// Where the page puts the shipped assets and the player's folder (the build names the folder).
const char* const resourcesDir = "/resources/";
const char* const writableDir = NP_PLAYER_FOLDER "/";

// The running game; it lives as long as the page.
struct PageGame {
    BrowserHost host;
    std::unique_ptr<BrowserLoop> loop;
    std::unique_ptr<engine::Application> game;
};

PageGame* running = nullptr;

// The main loop sleeps while nothing is due; wake() starts it again.
bool asleep = false;
// A timer can fire a little before it is due by the game's millisecond clock (Firefox's do),
// which would cost a second frame to find it due: it wakes the loop this much later.
const double wakeMargin = 3;
long wakeTimer = 0;

void wake()
{
    if (wakeTimer) {
        emscripten_clear_timeout(wakeTimer);
        wakeTimer = 0;
    }
    if (!asleep)
        return;
    asleep = false;
    running->loop->wakeUp();
    emscripten_resume_main_loop();
}

void sleepUntilDue()
{
    // A game that has ended in this frame (the back key on the first screen) ends in the next.
    double seconds = running->loop->quitRequested() ? 0 : running->loop->secondsUntilDue();
    if (seconds <= 0)
        return;
    asleep = true;
    emscripten_pause_main_loop();
    if (std::isfinite(seconds)) {
        wakeTimer = emscripten_set_timeout(
            [](void*) {
                wakeTimer = 0;
                wake();
            },
            std::ceil(seconds * 1000) + wakeMargin, nullptr);
    }
}

void endOfGame()
{
    emscripten_cancel_main_loop();
    running->loop->close();
    page::storeIfChanged();
    page::leave();
}

void frame()
{
    if (running->loop->quitRequested()) {
        endOfGame();
        return;
    }
    running->loop->animationFrame();
    accessibleMirror::update();
    // Files written whole in this frame go to IndexedDB (the database's blocks went as saved).
    page::storeIfChanged();
    sleepUntilDue();
}

void launch(PageGame& game)
{
    game.game = std::make_unique<AppDelegate>();
    if (!game.game->didFinishLaunching()) {
        page::log("numberplace: the game could not start");
        page::cannotLaunch();
        return;
    }
    running = &game;
    page::launched();
    emscripten_set_main_loop(frame, 0, 0);
}

}  // namespace

extern "C" {

// Plays script lines (the desktop harness's commands); "" when all went well, else the
// message that names the bad line.
EMSCRIPTEN_KEEPALIVE const char* np_run(const char* lines)
{
    static std::string outcome;
    outcome.clear();
    if (!running)
        return outcome.assign("the game is not running").c_str();
    std::istringstream script(lines);
    try {
        ScriptPlayer(*running->loop).playAll(script);
    } catch (const ScriptError& error) {
        outcome = error.what();
    }
    page::storeIfChanged();
    wake();
    return outcome.c_str();
}

// The browser's back gesture or button: the device back key, pressed and released, queued
// with the other keys.
EMSCRIPTEN_KEEPALIVE void np_back()
{
    if (!running)
        return;
    running->loop->queueBackKey();
    wake();
}

// Whether the file at `path` may be loaded as the player's saved games: "" or why not.
EMSCRIPTEN_KEEPALIVE const char* np_check_database(const char* path)
{
    static std::string problem;
    problem = gameDatabaseProblem(path);
    return problem.c_str();
}

// Input came, the page was resized or shown: the main loop runs again.
EMSCRIPTEN_KEEPALIVE void np_wake()
{
    if (running)
        wake();
}

// A store in IndexedDB ended: with the name of its error, empty when stored.
EMSCRIPTEN_KEEPALIVE void np_store_finished(const char* errorName)
{
    if (!running)
        return;
    noteStoreFinished(errorName);
    wake();
}

// The tab was hidden (1) or shown again (0).
EMSCRIPTEN_KEEPALIVE void np_background(int hidden)
{
    if (!running)
        return;
    if (hidden)
        running->loop->leave();
    else
        running->loop->comeBack();
    page::storeIfChanged();
    wake();
}

EMSCRIPTEN_KEEPALIVE void np_share_finished(int result)
{
    BrowserHost::shareFinished(result);
    if (running)
        wake();
}

}  // extern "C"

// argv[1]: the page's language ("en", "ja", "ko"; empty: the browser's); argv[2] "debug": the
// store's debug lines on the console (the page's ?debug), which show the answers.
int main(int argc, char** argv)
{
    setStoreDebugLines(argc > 2 && std::string(argv[2]) == "debug");
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.setResourceRoot(resourcesDir);
    files.setWritablePath(writableDir);
    engine::Application::setCurrentLanguageCode(argc > 1 ? argv[1] : "");
    installChangedBlocksVfs(writableDir);

    static PageGame game;
    try {
        game.loop = std::make_unique<BrowserLoop>(game.host);
    } catch (const std::exception& error) {
        page::log(std::string("numberplace: ") + error.what());
        return 1;
    }
    // The start comes in three tasks, the browser free to paint and answer between them: the
    // drawing context here, the game's launch next, its first frame at the next animation frame.
    emscripten_set_timeout([](void*) { launch(game); }, 0, nullptr);
    return 0;
}
