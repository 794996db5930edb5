#pragma once

#include "sudoku/Technique.h"

#include <vector>

struct Candidate {
    int mass;
    int digit;
    bool operator==(const Candidate&) const = default;
};

// One move of the grader: a technique and what it found, digits placed or candidates struck.
struct Step {
    Technique technique;
    std::vector<Candidate> placed;
    std::vector<Candidate> eliminated;
};
