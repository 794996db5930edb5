#include "web/BrowserLoop.h"

#include "engine/core/Director.h"
#include "engine/render/Renderer.h"
#include "engine/render/View.h"
#include "hostcore/sdlInput.h"
#include "web/pageCalls.h"

#include <SDL.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace {

const char* const canvas = "#canvas";

// The longest gap between two frames of a running main loop the clock takes in full: a hidden
// tab gets no frames, and that time away must not jump the clock (the time the loop slept,
// with nothing due, counts in full).
const double longestFrame = 0.25;

// The longest input waits for a store in IndexedDB to finish, and the longest the frame that
// shows a move waits for it.
const uint64_t longestStoreWait = 1000;
const uint64_t longestFrameWait = 100;

bool isSoftware(SDL_Renderer* renderer)
{
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

bool isKey(const SDL_Event& event) { return event.type == SDL_KEYDOWN || event.type == SDL_KEYUP; }

engine::Director* director() { return engine::Director::getInstance(); }

}  // namespace

BrowserLoop::BrowserLoop(GameHost& host) : GameLoop(host)
{
    // Touches come as fingers; a mouse made of them would touch twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw std::runtime_error(std::string("cannot draw in the page: ") + SDL_GetError());
    emscripten_get_element_css_size(canvas, &cssWidth_, &cssHeight_);
    auto view = engine::View::createWindow("NumberPlace", std::max(1, int(cssWidth_)), std::max(1, int(cssHeight_)));
    if (!view)
        throw std::runtime_error(std::string("cannot draw in the page: ") + SDL_GetError());
    director()->setView(std::move(view));
    cssWidth_ = 0;  // the first frame sizes the drawing buffer
    lastFrame_ = lastCall_ = SDL_GetTicks64();
}

bool BrowserLoop::followCanvasSize()
{
    double width = 0, height = 0;
    emscripten_get_element_css_size(canvas, &width, &height);
    if (width < 1 || height < 1 || (width == cssWidth_ && height == cssHeight_))
        return false;
    cssWidth_ = width;
    cssHeight_ = height;
    double ratio = emscripten_get_device_pixel_ratio();
    int pixelWidth = int(std::lround(width * ratio));
    int pixelHeight = int(std::lround(height * ratio));
    // SDL's software path (a browser without WebGL) draws a surface of the window's size into
    // the canvas unscaled: its window is as large as the drawing buffer, while the GL path's
    // window is in CSS pixels and SDL scales it.
    bool software = isSoftware(director()->getView()->getRenderer().sdl());
    SDL_SetWindowSize(director()->getView()->getWindow(), software ? pixelWidth : int(std::lround(width)),
                      software ? pixelHeight : int(std::lround(height)));
    // Sharp on a phone: the drawing buffer has a pixel for every device pixel.
    emscripten_set_canvas_element_size(canvas, pixelWidth, pixelHeight);
    director()->getView()->frameSizeChanged(pixelWidth, pixelHeight);
    return true;
}

uint64_t BrowserLoop::storeWaited()
{
    if (!page::storing()) {
        storeWaitSince_ = 0;
        return UINT64_MAX;
    }
    uint64_t now = SDL_GetTicks64();
    if (!storeWaitSince_)
        storeWaitSince_ = now;
    return now - storeWaitSince_;
}

bool BrowserLoop::handleEvents()
{
    if (storeWaited() < longestStoreWait)
        return false;
    bool any = false;
    SDL_PumpEvents();
    for (SDL_Event event; SDL_PeepEvents(&event, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1; any = true) {
        // A key (the back key above all) pressed as a screen changes is kept for the next one.
        if (isKey(event) && director()->isInTransition())
            break;
        SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
        handle(event);
    }
    return any;
}

double BrowserLoop::secondsUntilDue()
{
    double width = 0, height = 0;
    emscripten_get_element_css_size(canvas, &width, &height);
    if (width != cssWidth_ || height != cssHeight_ || SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) || page::storing())
        return 0;
    double since = double(SDL_GetTicks64() - lastFrame_) / 1000;
    return std::max(0.0, director()->secondsUntilBusy() - since);
}

void BrowserLoop::wakeUp() { lastCall_ = SDL_GetTicks64(); }

void BrowserLoop::queueBackKey()
{
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event event{};
        event.type = type;
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
        event.key.keysym.sym = SDLK_ESCAPE;
        SDL_PushEvent(&event);
    }
}

void BrowserLoop::frame()
{
    followCanvasSize();
    handleEvents();
    step();
}

void BrowserLoop::animationFrame()
{
    uint64_t now = SDL_GetTicks64();
    heldBack_ += std::max(0.0, double(now - lastCall_) / 1000 - longestFrame);
    lastCall_ = now;
    bool resized = followCanvasSize();
    bool input = handleEvents();
    // A move just saved is stored before its frame is drawn: the store's answer would wait
    // for the drawing to end.
    if (storeWaited() < longestFrameWait)
        return;
    // Nothing moves and no callback is due: the canvas keeps showing the last frame.
    double since = double(now - lastFrame_) / 1000 - heldBack_;
    if (!resized && !input && since < director()->secondsUntilBusy())
        return;
    step();
}

void BrowserLoop::step()
{
    uint64_t now = SDL_GetTicks64();
    double seconds = std::max(0.0, double(now - lastFrame_) / 1000 - heldBack_);
    heldBack_ = 0;
    lastFrame_ = lastCall_ = now;
    stepGame(seconds);
}

void BrowserLoop::pass(double seconds)
{
    double interval = director()->getAnimationInterval();
    long frames = long(std::ceil(seconds / interval - 1e-6));
    for (long i = 0; i < frames && !quitRequested(); ++i)
        stepGame(interval);
    lastFrame_ = lastCall_ = SDL_GetTicks64();
    heldBack_ = 0;
}

void BrowserLoop::leave()
{
    cancelTouch();
    if (!inBackground())
        enterBackground();
}

void BrowserLoop::comeBack()
{
    if (inBackground())
        enterForeground();
}

void BrowserLoop::restartClock()
{
    lastFrame_ = lastCall_ = SDL_GetTicks64();
    heldBack_ = 0;
}

void BrowserLoop::handle(const SDL_Event& event)
{
    switch (event.type) {
        case SDL_FINGERDOWN:
            if (toucher_ == Toucher::None) {
                toucher_ = Toucher::Finger;
                finger_ = event.tfinger.fingerId;
                touchAtFinger(engine::TouchPhase::Began, event.tfinger.x, event.tfinger.y);
            }
            break;
        case SDL_FINGERMOTION:
            if (toucher_ == Toucher::Finger && event.tfinger.fingerId == finger_)
                touchAtFinger(engine::TouchPhase::Moved, event.tfinger.x, event.tfinger.y);
            break;
        case SDL_FINGERUP:
            if (toucher_ == Toucher::Finger && event.tfinger.fingerId == finger_)
                touchAtFinger(engine::TouchPhase::Ended, event.tfinger.x, event.tfinger.y);
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID &&
                toucher_ == Toucher::None) {
                toucher_ = Toucher::Mouse;
                touchAtWindow(engine::TouchPhase::Began, event.button.x, event.button.y);
            }
            break;
        case SDL_MOUSEMOTION:
            if (toucher_ == Toucher::Mouse)
                touchAtWindow(engine::TouchPhase::Moved, event.motion.x, event.motion.y);
            else if (event.motion.which != SDL_TOUCH_MOUSEID && toucher_ == Toucher::None)
                director()->injectHover(windowToDesign(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEWHEEL:
            director()->injectWheel(windowToDesign(event.wheel.mouseX, event.wheel.mouseY),
                                    sdlInput::wheelSteps(event.wheel));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT && toucher_ == Toucher::Mouse)
                touchAtWindow(engine::TouchPhase::Ended, event.button.x, event.button.y);
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                cancelTouch();
            if (event.window.event == SDL_WINDOWEVENT_LEAVE)
                director()->injectHoverEnd();
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            director()->injectKey(sdlInput::keyEvent(event.key));
            break;
    }
}

void BrowserLoop::touch(engine::TouchPhase phase, engine::Vec2 designPoint)
{
    if (phase == engine::TouchPhase::Ended || phase == engine::TouchPhase::Cancelled)
        toucher_ = Toucher::None;
    lastPoint_ = designPoint;
    director()->injectTouch(phase, designPoint);
}

void BrowserLoop::touchAtFinger(engine::TouchPhase phase, float x, float y)
{
    // A finger's place is a fraction of the canvas.
    engine::Size frame = director()->getView()->getFrameSize();
    touch(phase, director()->getView()->frameToDesign(engine::Vec2(x * frame.width, y * frame.height)));
}

engine::Vec2 BrowserLoop::windowToDesign(int x, int y)
{
    return director()->getView()->windowToDesign(engine::Vec2(float(x), float(y)));
}

void BrowserLoop::touchAtWindow(engine::TouchPhase phase, int x, int y) { touch(phase, windowToDesign(x, y)); }

void BrowserLoop::cancelTouch()
{
    if (toucher_ != Toucher::None)
        touch(engine::TouchPhase::Cancelled, lastPoint_);
}
