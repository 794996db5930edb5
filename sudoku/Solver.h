#pragma once

#include "sudoku/Grid.h"

class Random;

// Backtracking solver on bit sets: one 81-bit board of possible masses per digit, naked and
// hidden singles propagated before every branch, branching on a mass with fewest candidates.
// The search works on a fixed stack of states and never allocates.
class Solver {
public:
    // Counts the solutions up to limit (a limit of 2 answers "is it unique?"). The first
    // solution found is written to *solution when it is given.
    static int countSolutions(const Grid& grid, int limit, Grid* solution = nullptr);
    static bool hasUniqueSolution(const Grid& grid, Grid* solution = nullptr)
    {
        return countSolutions(grid, 2, solution) == 1;
    }
    // One solution of the grid, trying candidates in random order: from an empty grid,
    // a random full grid. False when the grid has no solution.
    static bool solveRandomly(const Grid& grid, Random& random, Grid& solution);
};
