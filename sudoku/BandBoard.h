#pragma once

#include "sudoku/Grid.h"

#include <cstdint>

// Three bands of 27 bits (a band is three rows of nine masses) side by side in one vector, so
// every rule of a band runs on the three bands at once. The fourth lane is always empty.
using BandLanes = std::uint32_t __attribute__((vector_size(16)));

// What the board knows (see BandBoard).
struct BandState {
    // For each digit, the masses where it may still stand; a placed digit keeps its own bit.
    BandLanes places[9];
    BandLanes unsolved;
    // For each digit, the triads that hold its places (bits as bandRules' triadsHolding), as its
    // rules last left them: a digit whose places shrank since, inside the same triads, keeps them.
    BandLanes triads[9];
    // The triads whose rule was applied once and for all (bits as bandRules' triadsHolding).
    BandLanes triadsDone;
    // The masses with two candidates when propagate() last looked for naked singles.
    BandLanes pairs;
    // The digits whose places shrank since their rules last ran (bit per digit).
    unsigned changed;
};

// The board as the solver sees it: for each digit, the masses where it may still stand.
//
// Besides naked singles, the rules work on triads, the three masses where a row (or a column)
// crosses a box: in each band a digit stands once in every row and once in every box, so the
// triads it can still use must hold a one-per-row, one-per-box pattern, and a triad outside every
// such pattern loses the digit. One table of the 512 patterns of a band's nine triads answers it
// (pointing, claiming and hidden singles in rows and boxes at once); the same table does the
// columns through the three boxes of each stack. A triad's three masses hold three different
// digits: where only three can stand there, each leaves the rest of the triad's row (or column)
// and box.
class BandBoard {
public:
    using Lanes = BandLanes;

    // The compiled forms of the rules: the portable one (the browser's), and one for x86-64
    // processors with SSE4.1 and POPCNT. Both give the same answers.
    enum class Rules { Portable, X86WithSse41 };
    // The fastest form this processor runs.
    static Rules fastestRules();

    // Every digit possible everywhere.
    BandBoard();
    // The givens of the grid placed; a clash among them shows in propagate().
    explicit BandBoard(const Grid& givens);

    // Places digit 1-9 at the mass. False when the digit can no longer stand there.
    bool place(int mass, int digit);
    // Draws every conclusion the rules give until none is left. False on a contradiction.
    bool propagate(Rules rules = fastestRules());

    bool solved() const;
    // The mass to branch on: of those with two candidates, the one with most open peers (see
    // bandRules' mostConnected); with none, the first with most candidates on an open board
    // (more than 60 masses open), with fewest on another. Only when propagate() held and the
    // board is not solved.
    int branchMass(Rules rules = fastestRules()) const;
    // The digits still possible at a mass, bit d - 1 for digit d.
    unsigned candidatesAt(int mass) const;
    // Of the digits still possible at the mass, the one with most places left in its row and
    // box (the lowest of those), 1-9.
    int mostSeenCandidate(int mass, Rules rules = fastestRules()) const;
    // The digits of a solved board.
    Grid toGrid() const;

private:
    BandState state_;
};
