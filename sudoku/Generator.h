#pragma once

#include "sudoku/Grader.h"
#include "sudoku/Grid.h"
#include "sudoku/Level.h"

#include <optional>

class Random;

struct Puzzle {
    Grid question;
    Grid answer;
    Grade grade;
};

// Makes puzzles of a level: a random full grid, then givens taken away in pairs that mirror
// through the centre, as long as the solution stays unique and the grader stays within the
// level's hardest technique.
class Generator {
public:
    // One try; nothing when it misses the level. The result depends on the random stream only.
    static std::optional<Puzzle> attempt(const LevelRule& level, Random& random);
};
