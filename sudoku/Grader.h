#pragma once

#include "sudoku/Grid.h"
#include "sudoku/Step.h"
#include "sudoku/Technique.h"

#include <climits>
#include <string>
#include <vector>

// How a person would solve a puzzle: the steps taken, always the cheapest a technique of the
// ladder finds.
struct Grade {
    std::vector<Step> steps;
    // The technique of the dearest step (meaningless when no step was taken).
    Technique hardest = Technique::FullHouse;
    // The puzzle's rating: the price of its dearest step, in tenths on the human scale.
    int rating = 0;
    // Breaks ties between puzzles of one rating: how many steps cost nearly as much as the
    // dearest (within kNearHardest tenths of it).
    int nearHardest = 0;
    // False when the ladder got stuck: the puzzle is "beyond" it.
    bool solved = false;
};

class Grader {
public:
    static constexpr int kAnyRating = INT_MAX;
    static constexpr int kNearHardest = 3;

    // Grades a puzzle that has exactly one solution (the unique rectangle relies on it).
    // Steps dearer than the ceiling (in tenths) are not taken, so a puzzle that needs them is
    // not solved.
    static Grade grade(const Grid& puzzle, int ceiling = kAnyRating);
};

// A rating in tenths as players write it, with one decimal: "4.2".
std::string ratingText(int tenths);
