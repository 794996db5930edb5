#include "host/WindowLoop.h"

#include "engine/core/Director.h"
#include "engine/render/Renderer.h"
#include "engine/render/View.h"
#include "engine/ui/Widget.h"
#include "host/windowPlacement.h"
#include "hostcore/GameHost.h"
#include "hostcore/sdlInput.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

const char* const noDisplay = "no display to open a window on; use --headless to run without one";
// A stall (a dragged window, a debugger) must not jump the play clock by more than this.
const double longestFrame = 0.25;
// Even with nothing due, the loop looks up this often, for a quit that SIGTERM asked for.
const double longestSleep = 0.5;

engine::Director* director() { return engine::Director::getInstance(); }

// SDL falls back to a display of its own ("offscreen", "dummy") where no real one exists;
// that window would never be seen.
void openVideo()
{
    bool driverChosen = std::getenv("SDL_VIDEODRIVER") != nullptr;
    if (!driverChosen && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        throw std::runtime_error(noDisplay);
    // The click that brings the window to the front counts as a touch like any other.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw std::runtime_error(std::string("cannot open a window (") + SDL_GetError() + "); " + noDisplay);
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driverChosen && driver && (!std::strcmp(driver, "offscreen") || !std::strcmp(driver, "dummy")))
        throw std::runtime_error(noDisplay);
}

std::vector<WindowBox> usableScreens()
{
    std::vector<WindowBox> screens;
    for (int display = 0; display < SDL_GetNumVideoDisplays(); ++display) {
        SDL_Rect usable;
        if (SDL_GetDisplayUsableBounds(display, &usable) == 0)
            screens.push_back({usable.x, usable.y, usable.w, usable.h});
    }
    return screens;
}

}  // namespace

WindowLoop::WindowLoop(GameHost& host, double scale)
    : GameLoop(host), host_(host), scale_(scale), remembered_(rememberedWindow())
{
    openVideo();
    WindowBox box = placeWindow(scale, usableScreens(), remembered_);
    auto view = engine::View::createWindow("NumberPlace", box.width, box.height);
    if (!view)
        throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
    SDL_SetWindowPosition(view->getWindow(), box.x, box.y);
    // A size asked for on the command line is not overruled.
    if (scale <= 0 && rememberedMaximised())
        SDL_MaximizeWindow(view->getWindow());
    director()->setView(std::move(view));
    rememberPlacement();
    lastFrame_ = SDL_GetTicks64();
}

void WindowLoop::frame()
{
    handleInput();
    advance();
    sleep(false);
}

void WindowLoop::pass(double seconds)
{
    uint64_t end = SDL_GetTicks64() + uint64_t(seconds * 1000);
    while (SDL_GetTicks64() < end && !quitRequested()) {
        step();
        sleep(true, end);
    }
}

void WindowLoop::runUntilQuit()
{
    while (!quitRequested()) {
        step();
        sleep(true);
    }
}

void WindowLoop::step()
{
    // A mouse passing over the board changes nothing shown: no frame for it.
    if (handleInput() || frameDue())
        advance();
}

bool WindowLoop::handleInput()
{
    const unsigned long long hoverChanges = engine::Widget::hoverChanges();
    bool shown = false;
    // Of moves that come one after another, only where the mouse ends up can show.
    std::optional<engine::Vec2> hover;
    for (SDL_Event event; SDL_PollEvent(&event);) {
        if (event.type == SDL_MOUSEMOTION && !touching_) {
            hover = director()->getView()->windowToDesign(engine::Vec2(float(event.motion.x), float(event.motion.y)));
            continue;
        }
        this->hover(hover);
        shown = handle(event) || shown;
    }
    this->hover(hover);
    return shown || engine::Widget::hoverChanges() != hoverChanges;
}

void WindowLoop::hover(std::optional<engine::Vec2>& point)
{
    if (!point)
        return;
    director()->injectHover(*point);
    point.reset();
    lastHover_ = SDL_GetTicks64();
}

double WindowLoop::secondsUntilBusy() const
{
    return std::min(director()->secondsUntilBusy(), host_.secondsUntilDue());
}

bool WindowLoop::frameDue() const
{
    double busy = secondsUntilBusy();
    return std::isfinite(busy) && SDL_GetTicks64() >= lastFrame_ + uint64_t(busy * 1000);
}

void WindowLoop::advance()
{
    uint64_t now = SDL_GetTicks64();
    double seconds = std::min(double(now - lastFrame_) / 1000, slept_ + longestFrame);
    lastFrame_ = now;
    stepGame(seconds);
}

void WindowLoop::restartClock()
{
    lastFrame_ = SDL_GetTicks64();
    slept_ = 0;
}

void WindowLoop::sleep(bool idle, uint64_t latest)
{
    uint64_t interval = uint64_t(director()->getAnimationInterval() * 1000);
    // At most one frame, and one look at where the mouse hovers, per animation interval, however
    // fast events such as pointer moves come.
    uint64_t pauseEnd = std::max(lastFrame_, lastHover_) + interval;
    double busy = idle ? secondsUntilBusy() : 0;
    uint64_t until = std::isfinite(busy) ? lastFrame_ + uint64_t(busy * 1000) : UINT64_MAX;
    if (latest != 0)
        until = std::min(until, latest);
    slept_ = 0;
    uint64_t now = SDL_GetTicks64();
    if (now < pauseEnd) {
        SDL_Delay(uint32_t(pauseEnd - now));
        now = SDL_GetTicks64();
    }
    if (until <= pauseEnd)
        return;
    for (; now < until && !quitRequested(); now = SDL_GetTicks64()) {
        uint64_t nap = std::min<uint64_t>(until - now, uint64_t(longestSleep * 1000));
        if (SDL_WaitEventTimeout(nullptr, int(nap)))
            break;
    }
    slept_ = double(now - lastFrame_) / 1000;
}

bool WindowLoop::handle(const SDL_Event& event)
{
    switch (event.type) {
        case SDL_QUIT:
            requestQuit();
            break;
        case SDL_WINDOWEVENT:
            handleWindowEvent(event);
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT)
                touch(engine::TouchPhase::Began, event.button.x, event.button.y);
            break;
        case SDL_MOUSEMOTION:
            if (touching_)
                touch(engine::TouchPhase::Moved, event.motion.x, event.motion.y);
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT && touching_)
                touch(engine::TouchPhase::Ended, event.button.x, event.button.y);
            break;
        case SDL_MOUSEWHEEL:
            director()->injectWheel(director()->getView()->windowToDesign(
                                        engine::Vec2(float(event.wheel.mouseX), float(event.wheel.mouseY))),
                                    sdlInput::wheelSteps(event.wheel));
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            director()->injectKey(sdlInput::keyEvent(event.key));
            break;
    }
    return true;
}

void WindowLoop::handleWindowEvent(const SDL_Event& event)
{
    if (!framed_)
        fitFrame();
    switch (event.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            cancelTouch();
            if (!inBackground())
                enterBackground();
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED:
            if (inBackground() && !(SDL_GetWindowFlags(director()->getView()->getWindow()) & SDL_WINDOW_MINIMIZED))
                enterForeground();
            rememberPlacement();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            cancelTouch();
            break;
        case SDL_WINDOWEVENT_LEAVE:
            director()->injectHoverEnd();
            break;
        case SDL_WINDOWEVENT_MOVED:
            rememberPlacement();
            break;
        // A display of another density gives the window as large another count of pixels.
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
            int width = 0, height = 0;
            SDL_GetRendererOutputSize(director()->getView()->getRenderer().sdl(), &width, &height);
            director()->getView()->frameSizeChanged(width, height);
            rememberPlacement();
            break;
        }
    }
}

// The window manager's title bar and borders are known only once it has taken the window on:
// the window is placed again then, so that they fit on the screen too.
void WindowLoop::fitFrame()
{
    SDL_Window* window = director()->getView()->getWindow();
    WindowFrame frame;
    SDL_GetWindowBordersSize(window, &frame.top, &frame.left, &frame.bottom, &frame.right);
    if (frame.top == 0 && frame.left == 0 && frame.bottom == 0 && frame.right == 0)
        return;
    framed_ = true;
    // The window manager has placed a maximised window itself.
    if (SDL_GetWindowFlags(window) & SDL_WINDOW_MAXIMIZED)
        return;
    WindowBox box = placeWindow(scale_, insideFrame(usableScreens(), frame), remembered_);
    SDL_SetWindowSize(window, box.width, box.height);
    SDL_SetWindowPosition(window, box.x, box.y);
}

// A maximised window comes back maximised, over the size it had before; a maximised, full-screen
// or minimised size is not one the player chose to keep.
void WindowLoop::rememberPlacement()
{
    SDL_Window* window = director()->getView()->getWindow();
    const Uint32 flags = SDL_GetWindowFlags(window);
    if (flags & SDL_WINDOW_MINIMIZED)
        return;
    rememberMaximised((flags & SDL_WINDOW_MAXIMIZED) != 0);
    if (flags & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_FULLSCREEN))
        return;
    WindowBox box;
    SDL_GetWindowPosition(window, &box.x, &box.y);
    SDL_GetWindowSize(window, &box.width, &box.height);
    rememberWindow(box);
}

void WindowLoop::touch(engine::TouchPhase phase, int windowX, int windowY)
{
    touching_ = phase == engine::TouchPhase::Began || phase == engine::TouchPhase::Moved;
    engine::Vec2 point = director()->getView()->windowToDesign(engine::Vec2(float(windowX), float(windowY)));
    director()->injectTouch(phase, point);
}

void WindowLoop::cancelTouch()
{
    if (!touching_)
        return;
    int x = 0, y = 0;
    SDL_GetMouseState(&x, &y);
    touch(engine::TouchPhase::Cancelled, x, y);
}
