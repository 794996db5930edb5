#pragma once

#include "tools/puzzlegen/PuzzleFarm.h"

#include <array>
#include <chrono>

// The progress of a run and an estimate of the time left, one line on standard error.
class ProgressLine {
public:
    ProgressLine(int perLevel, int threads);

    void show(const std::array<LevelCount, kLevelCount>& counts);
    // Ends the line that show() kept rewriting, then gives each level's figures.
    void finish(const std::array<LevelCount, kLevelCount>& counts);

private:
    int perLevel_;
    int threads_;
    bool rewrite_;
    std::chrono::steady_clock::time_point start_;
};
