#pragma once

#include "sudoku/PencilMarks.h"
#include "sudoku/houses.h"

#include <algorithm>
#include <string>
#include <vector>

// What the technique suites share to set up a board and compare what a step found.

inline int rc(int row, int column) { return houses::massAt(row, column); }

// Leaves the mass only the digits listed, e.g. "12".
inline void keep(PencilMarks& marks, int mass, const std::string& digits)
{
    for (int digit = 1; digit <= 9; ++digit) {
        if (digits.find(static_cast<char>('0' + digit)) == std::string::npos) {
            marks.eliminate(mass, digit);
        }
    }
}

// In mass order, then digit order, so two finds compare whatever order they were found in.
inline std::vector<Candidate> sorted(std::vector<Candidate> candidates)
{
    std::ranges::sort(candidates, [](auto a, auto b) { return a.mass * 10 + a.digit < b.mass * 10 + b.digit; });
    return candidates;
}
