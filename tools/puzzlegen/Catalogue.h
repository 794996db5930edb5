#pragma once

#include "tools/puzzlegen/PuzzleFarm.h"

#include <array>
#include <vector>

// What goes into the database: each level's pool ordered from easier to harder, and the
// positions in it of the level's built-in questions, spread evenly over the whole range.
struct Catalogue {
    PuzzleFarm::Pools pools;
    std::array<std::vector<int>, kLevelCount> builtIn;

    static Catalogue arrange(PuzzleFarm::Pools pools, int builtInCount);
};
