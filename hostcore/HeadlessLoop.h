#pragma once

#include "hostcore/GameLoop.h"

class GameHost;

// Frames on the director's virtual clock, drawn into an offscreen view of 640 x 1096 pixels:
// no display is needed and nothing depends on the wall clock, so two runs of one script give
// the same pixels.
class HeadlessLoop : public GameLoop {
public:
    // Throws std::runtime_error when the offscreen view cannot be made.
    explicit HeadlessLoop(GameHost& host);

    void frame() override;
    void pass(double seconds) override;
};
