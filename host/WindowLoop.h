#pragma once

#include "engine/events/Touch.h"
#include "host/GameLoop.h"

class FrameHost;

#include <cstdint>

union SDL_Event;

// Frames in a desktop window, in real time. The left mouse button (and a touch screen, which
// SDL reports as the mouse) is the single touch; Escape and the Android back key are the back
// key; minimising and restoring the window leave and re-enter the app; closing it quits.
class WindowLoop : public GameLoop {
public:
    // Opens the window, `scale` times the design size (0: as large as fits the screen).
    // Throws std::runtime_error when there is no display.
    WindowLoop(FrameHost& host, double scale);

    void frame() override;
    void pass(double seconds) override;

private:
    void handle(const SDL_Event& event);
    void touch(engine::TouchPhase phase, int windowX, int windowY);
    void cancelTouch();
    void waitForNextFrame();

    bool touching_ = false;
    uint64_t lastFrame_ = 0;
};
