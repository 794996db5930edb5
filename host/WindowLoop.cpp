#include "host/WindowLoop.h"

#include "engine/core/Director.h"
#include "engine/render/Renderer.h"
#include "engine/render/View.h"

#include <SDL.h>
#include <algorithm>
#include <stdexcept>
#include <string>

namespace {

const float designWidth = 320;
const float designHeight = 548;

engine::Director* director() {
    return engine::Director::getInstance();
}

// The largest window of the design's aspect that fits the usable screen, at most the size of
// the 2x art.
double fittingScale() {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
    double fits = 0.92 * std::min(usable.w / designWidth, usable.h / designHeight);
    return std::clamp(fits, 0.5, 2.0);
}

bool isBackKey(SDL_Keycode key) {
    return key == SDLK_ESCAPE || key == SDLK_AC_BACK;
}

}  // namespace

WindowLoop::WindowLoop(FrameHost& host, double scale) : GameLoop(host) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw std::runtime_error(std::string("cannot open a window (") + SDL_GetError() +
                                 "); without a display, use --headless");
    if (scale <= 0) scale = fittingScale();
    auto view = engine::View::createWindow("NumberPlace", int(designWidth * scale + 0.5),
                                           int(designHeight * scale + 0.5));
    if (!view) throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
    SDL_SetWindowResizable(view->getWindow(), SDL_TRUE);
    director()->setView(std::move(view));
    lastFrame_ = SDL_GetTicks64();
}

void WindowLoop::frame() {
    for (SDL_Event event; SDL_PollEvent(&event);) handle(event);
    uint64_t now = SDL_GetTicks64();
    // A stall (a dragged window, a debugger) must not jump the play clock by minutes.
    double seconds = std::min(double(now - lastFrame_) / 1000, 0.25);
    lastFrame_ = now;
    stepGame(seconds);
    waitForNextFrame();
}

void WindowLoop::pass(double seconds) {
    uint64_t end = SDL_GetTicks64() + uint64_t(seconds * 1000);
    while (SDL_GetTicks64() < end && !quitRequested()) frame();
}

void WindowLoop::waitForNextFrame() {
    double interval = director()->getAnimationInterval();
    uint64_t spent = SDL_GetTicks64() - lastFrame_;
    if (double(spent) < interval * 1000) SDL_Delay(uint32_t(interval * 1000 - double(spent)));
}

void WindowLoop::handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        requestQuit();
        break;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
            cancelTouch();
            if (!inBackground()) enterBackground();
            break;
        case SDL_WINDOWEVENT_RESTORED:
            if (inBackground()) enterForeground();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            cancelTouch();
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
            int width = 0, height = 0;
            SDL_GetRendererOutputSize(director()->getView()->getRenderer().sdl(), &width, &height);
            director()->getView()->frameSizeChanged(width, height);
            break;
        }
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT) touch(engine::TouchPhase::Began, event.button.x, event.button.y);
        break;
    case SDL_MOUSEMOTION:
        if (touching_) touch(engine::TouchPhase::Moved, event.motion.x, event.motion.y);
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT && touching_)
            touch(engine::TouchPhase::Ended, event.button.x, event.button.y);
        break;
    case SDL_KEYDOWN:
        if (isBackKey(event.key.keysym.sym) && !event.key.repeat) director()->injectKey(engine::KeyCode::Back, true);
        break;
    case SDL_KEYUP:
        if (isBackKey(event.key.keysym.sym)) director()->injectKey(engine::KeyCode::Back, false);
        break;
    }
}

void WindowLoop::touch(engine::TouchPhase phase, int windowX, int windowY) {
    touching_ = phase == engine::TouchPhase::Began || phase == engine::TouchPhase::Moved;
    engine::Vec2 point = director()->getView()->windowToDesign(engine::Vec2(float(windowX), float(windowY)));
    director()->injectTouch(phase, point);
}

void WindowLoop::cancelTouch() {
    if (!touching_) return;
    int x = 0, y = 0;
    SDL_GetMouseState(&x, &y);
    touch(engine::TouchPhase::Cancelled, x, y);
}
