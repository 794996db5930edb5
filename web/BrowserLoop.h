#pragma once

#include "engine/events/Touch.h"
#include "hostcore/GameLoop.h"

#include <SDL_touch.h>
#include <cstdint>

union SDL_Event;

// Frames in the page's canvas, while the browser's main loop runs. The first finger on
// the canvas is the single touch (a second one is ignored while it is down), the mouse's left
// button too; the mouse without a button hovers, the wheel scrolls, and keys go to the game as
// on the desktop (Escape is the back key). The canvas fills the page's viewport, drawn at the
// device's pixel ratio; the engine letterboxes the design area into it.
class BrowserLoop : public GameLoop {
public:
    // Makes the canvas the engine's view. Throws std::runtime_error when it cannot.
    explicit BrowserLoop(GameHost& host);

    // One frame, always drawn (a script's frame).
    void frame() override;
    // The browser's frame: drawn only when something moves, input came, the canvas changed
    // size or a scheduled callback is due; otherwise the canvas keeps the last picture. While
    // a move is being stored, input waits (up to a second), so each move is kept before the
    // next touch is answered, and the frame showing it waits (a little); keys also wait while
    // one screen gives way to the next.
    void animationFrame();
    // Seconds until the next frame has something to do: 0 when it has now, infinity when only
    // input can bring something. The main loop sleeps that long.
    double secondsUntilDue();
    // The main loop starts again after sleeping; the time it slept counts in full on the clock.
    void wakeUp();
    // The device back key, pressed and released, behind the input already waiting.
    void queueBackKey();
    // Scripts pass time on the game's own clock in frames of the animation interval, as the
    // headless desktop does: a page cannot wait.
    void pass(double seconds) override;

    // The player left the page or came back (the tab hidden or shown).
    void leave();
    void comeBack();

protected:
    void restartClock() override;

private:
    void handle(const SDL_Event& event);
    // True when there was input.
    bool handleEvents();
    // Milliseconds input has waited for the store in flight (UINT64_MAX when none is).
    uint64_t storeWaited();
    bool followCanvasSize();
    void step();
    void touch(engine::TouchPhase phase, engine::Vec2 designPoint);
    void touchAtFinger(engine::TouchPhase phase, float x, float y);
    void touchAtWindow(engine::TouchPhase phase, int x, int y);
    static engine::Vec2 windowToDesign(int x, int y);
    void cancelTouch();

    enum class Toucher { None, Finger, Mouse };
    Toucher toucher_ = Toucher::None;
    SDL_FingerID finger_ = 0;
    engine::Vec2 lastPoint_;
    uint64_t lastFrame_ = 0;       // the last step of the game's clock
    uint64_t lastCall_ = 0;        // the last frame of the running main loop, or its waking
    double heldBack_ = 0;          // seconds of a hidden tab's gaps the clock does not take
    uint64_t storeWaitSince_ = 0;  // when input began to wait for a store, or 0
    double cssWidth_ = 0;
    double cssHeight_ = 0;
};
