#pragma once

#include "sudoku/Grid.h"
#include "sudoku/Step.h"

#include <array>
#include <cstdint>

// The board as a person solving it sees it: placed digits, and the candidates still open in
// every empty mass. Digit d is bit (d - 1) of a candidate mask.
class PencilMarks {
public:
    // Places the givens and strikes their digits from the peers.
    explicit PencilMarks(const Grid& puzzle);

    int digit(int mass) const { return digits_[mass]; }
    bool isEmpty(int mass) const { return digits_[mass] == 0; }
    unsigned candidates(int mass) const { return candidates_[mass]; }
    bool has(int mass, int digit) const { return candidates_[mass] & maskOf(digit); }
    int candidateCount(int mass) const { return __builtin_popcount(candidates_[mass]); }
    // Bit i set when the i-th mass of the house (houses::cellsOf) may hold the digit.
    unsigned positions(int house, int digit) const;
    // True when the digit is already placed somewhere in the house.
    bool isSolved() const { return empty_ == 0; }

    void place(int mass, int digit);
    void eliminate(int mass, int digit) { candidates_[mass] &= static_cast<std::uint16_t>(~maskOf(digit)); }
    // Places the step's digits, then strikes its candidates.
    void apply(const Step& step);

    static constexpr unsigned maskOf(int digit) { return 1u << (digit - 1); }

private:
    std::array<std::uint8_t, 81> digits_{};
    std::array<std::uint16_t, 81> candidates_{};
    int empty_ = 81;
};
