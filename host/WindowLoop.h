#pragma once

#include "engine/events/Touch.h"
#include "host/windowPlacement.h"
#include "hostcore/GameLoop.h"

class GameHost;

#include <cstdint>
#include <optional>

union SDL_Event;

// Frames in a desktop window, in real time. The left mouse button (and a touch screen, which
// SDL reports as the mouse) is the single touch; the mouse without a button hovers; the wheel
// scrolls; keys go to the game as the engine's key events (Escape and the Android back key
// are the back key); minimising or hiding the window leaves the app and restoring or showing it
// comes back (the time away not on the clock); closing it quits. When nothing moves, the loop sleeps until input comes
// or the next scheduled callback is due, instead of drawing frames that show nothing new; a mouse that moves without
// entering or leaving a button draws none either.
class WindowLoop : public GameLoop {
public:
    // Opens the window, `scale` times the design size (0: as the player left it, or as large
    // as fits the screen), never larger than the screen. Throws std::runtime_error when there
    // is no display.
    WindowLoop(GameHost& host, double scale);

    void frame() override;
    void pass(double seconds) override;
    void runUntilQuit() override;

protected:
    void restartClock() override;

private:
    // Handles the player's input; false when it changed nothing shown (the mouse moved
    // without entering or leaving a button).
    bool handleInput();
    bool handle(const SDL_Event& event);
    // Shows the mouse hovering at `point`, if any, and forgets it.
    void hover(std::optional<engine::Vec2>& point);
    void handleWindowEvent(const SDL_Event& event);
    void touch(engine::TouchPhase phase, int windowX, int windowY);
    void cancelTouch();
    // Handles the player's input, then one step of the game unless nothing shown changed and
    // nothing is due.
    void step();
    // Seconds from the last frame until the game or the host shows something new by itself.
    double secondsUntilBusy() const;
    // True when the game moves, its next scheduled callback is due or the host wants a frame.
    bool frameDue() const;
    // One step of the game's clock, drawn.
    void advance();
    // Sleeps to the end of the frame; while nothing moves, on until input comes, the next
    // scheduled callback is due or the tick `latest` (0: none) is reached.
    void sleep(bool idle, uint64_t latest = 0);
    void rememberPlacement();
    void fitFrame();

    GameHost& host_;
    // How the window was placed at the start, to place it again inside the window manager's frame.
    double scale_;
    std::optional<WindowBox> remembered_;
    bool framed_ = false;
    bool touching_ = false;
    uint64_t lastFrame_ = 0;
    uint64_t lastHover_ = 0;
    // How long the last wait slept on purpose: the clock may move that far in one frame.
    double slept_ = 0;
};
