#pragma once

#include "sudoku/Grid.h"
#include "sudoku/Step.h"
#include "sudoku/Technique.h"

#include <vector>

// How a person would solve a puzzle: the steps taken, always by the easiest technique of
// the ladder that makes progress.
struct Grade {
    std::vector<Step> steps;
    // The hardest technique any step needed (meaningless when no step was taken).
    Technique hardest = Technique::FullHouse;
    // False when the ladder got stuck: the puzzle is "beyond" it.
    bool solved = false;
    // The sum of the weights of all steps: more and harder steps, a higher score.
    int score = 0;
};

class Grader {
public:
    // Grades a puzzle that has exactly one solution (the unique rectangle relies on it).
    // Techniques above the ceiling are not tried, so a puzzle that needs them is not solved.
    static Grade grade(const Grid& puzzle, Technique ceiling = Technique::XYChain);
};
