#include "sudoku/techniques/stepBuilding.h"
#include "sudoku/techniques/techniques.h"

#include <array>

namespace techniques {

// Type 1: four empty masses at the corners of a rectangle over two boxes, three of them
// holding only the same pair. If the fourth took neither digit of the pair too, the two digits
// could be swapped around the rectangle and the puzzle would have two solutions; so the fourth
// takes another digit.
std::optional<Step> findUniqueRectangle(const PencilMarks& marks)
{
    for (int r1 = 0; r1 < 9; ++r1) {
        for (int r2 = r1 + 1; r2 < 9; ++r2) {
            for (int c1 = 0; c1 < 9; ++c1) {
                for (int c2 = c1 + 1; c2 < 9; ++c2) {
                    const bool twoBoxes = (r1 / 3 == r2 / 3) != (c1 / 3 == c2 / 3);
                    if (!twoBoxes) {
                        continue;
                    }
                    const std::array corners{houses::massAt(r1, c1), houses::massAt(r1, c2), houses::massAt(r2, c1),
                                             houses::massAt(r2, c2)};
                    for (int odd = 0; odd < 4; ++odd) {
                        const int fourth = corners[odd];
                        unsigned pair = 0;
                        bool pattern = marks.isEmpty(fourth);
                        for (int k = 0; k < 4; ++k) {
                            const int mass = corners[k];
                            if (k != odd) {
                                pattern = pattern && marks.isEmpty(mass) && marks.candidateCount(mass) == 2 &&
                                          (pair == 0 || pair == marks.candidates(mass));
                                pair = marks.candidates(mass);
                            }
                        }
                        if (!pattern || (marks.candidates(fourth) & pair) != pair || marks.candidates(fourth) == pair) {
                            continue;
                        }
                        Step step{Technique::UniqueRectangle, {}, {}};
                        strike(marks, step, fourth, lowestDigit(pair));
                        strike(marks, step, fourth, lowestDigit(pair & (pair - 1)));
                        return step;
                    }
                }
            }
        }
    }
    return std::nullopt;
}

}  // namespace techniques
