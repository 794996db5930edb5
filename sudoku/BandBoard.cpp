#include "sudoku/BandBoard.h"

#include "sudoku/bandTables.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The x86 form is built by GCC, whose target pragma lets one file hold code for two processors.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define NP_X86_RULES 1
#include <smmintrin.h>
#endif

namespace {

namespace portable {
#include "bandRules.inc"
}  // namespace portable

#if defined(NP_X86_RULES)
#pragma GCC push_options
#pragma GCC target("sse4.1,popcnt")
#define NP_RULES_SSE41 1
namespace x86 {
#include "bandRules.inc"
}  // namespace x86
#undef NP_RULES_SSE41
#pragma GCC pop_options
#endif

using namespace portable;

// All lanes set in the band's, none in the others. (Made by a comparison: one lane written in
// memory and the vector read back whole would stall the read.)
Lanes bandLane(int band)
{
    const Lanes lanes = {0, 1, 2, 3};
    return reinterpret_cast<Lanes>(lanes == static_cast<std::uint32_t>(band));
}

Lanes inBand(int band, std::uint32_t masses) { return bandLane(band) & masses; }

// The masses of the row, box and column of a mass (the bit of a band).
Lanes peersOf(int band, int bit)
{
    const Lanes column = Lanes{kRowStarts, kRowStarts, kRowStarts, 0} << (bit % 9);
    return inBand(band, kPeersInBand.at[bit]) | (column & ~bandLane(band));
}

// The entry points of one compiled form of the rules.
struct RulesForm {
    bool (*propagate)(BandState&);
    int (*branchMass)(const BandState&);
    int (*mostSeenCandidate)(const BandState&, int);
};

const RulesForm& formOf(BandBoard::Rules rules)
{
    static constexpr RulesForm kPortable = {portable::propagate, portable::branchMass, portable::mostSeenCandidate};
#if defined(NP_X86_RULES)
    static constexpr RulesForm kX86 = {x86::propagate, x86::branchMass, x86::mostSeenCandidate};
    if (rules == BandBoard::Rules::X86WithSse41) {
        return kX86;
    }
#endif
    (void)rules;
    return kPortable;
}

}  // namespace

BandBoard::Rules BandBoard::fastestRules()
{
#if defined(NP_X86_RULES)
    static const Rules fastest =
        __builtin_cpu_supports("sse4.1") && __builtin_cpu_supports("popcnt") ? Rules::X86WithSse41 : Rules::Portable;
    return fastest;
#else
    return Rules::Portable;
#endif
}

BandBoard::BandBoard()
{
    const Lanes everywhere = {kBandMasses, kBandMasses, kBandMasses, 0};
    for (int digit = 0; digit < 9; ++digit) {
        state_.places[digit] = everywhere;
        state_.triads[digit] = triadsHolding(everywhere);
    }
    state_.unsolved = everywhere;
    state_.triadsDone = Lanes{0, 0, 0, 0};
    state_.pairs = Lanes{0, 0, 0, 0};
    state_.changed = 0;
}

BandBoard::BandBoard(const Grid& givens) : BandBoard()
{
    Lanes given[9] = {};
    Lanes anyGiven = {0, 0, 0, 0};
    for (int mass = 0; mass < 81; ++mass) {
        if (const int digit = givens.at(mass)) {
            given[digit - 1][mass / 27] |= 1u << (mass % 27);
            anyGiven[mass / 27] |= 1u << (mass % 27);
        }
    }
    // As place() does for each given: the other digits lose its mass, its digit the rest of its
    // row, box and column.
    const Lanes firstOfBox = {0111, 0111, 0111, 0};
    for (int digit = 0; digit < 9; ++digit) {
        const Lanes columns = columnsHolding(given[digit]);
        const Lanes boxes = (columns | columns >> 1 | columns >> 2) & firstOfBox;
        const Lanes taken = wholeRows(rowsHolding(given[digit]) >> 8) |
                            inEveryRow(columns | boxes | boxes << 1 | boxes << 2) | columnsOfOtherBands(given[digit]);
        state_.places[digit] = (state_.places[digit] & ~anyGiven & ~taken) | given[digit];
    }
    state_.changed = (1u << 9) - 1;
}

bool BandBoard::place(int mass, int digit)
{
    const int band = mass / 27, bit = mass % 27;
    const std::uint32_t own = 1u << bit;
    Lanes& places = state_.places[digit - 1];
    if (!(places[band] & own)) {
        return false;
    }
    const std::uint32_t row = kRowOfNine << (bit / 9 * 9);
    const std::uint32_t rowTriad = 7u << (bit / 3 * 3), columnTriad = kRowStarts << (bit % 9);
    const Lanes taken = ~inBand(band, own);
    unsigned changed = 0;
    for (int other = 0; other < 9; ++other) {
        const std::uint32_t before = state_.places[other][band], after = before & ~own, inRow = after & row;
        state_.places[other] &= taken;
        // A digit's rules look at its triads and at whether a row holds it once: only a digit
        // for which the mass was the last of a triad, or the last but one of a row, needs them.
        // (Without branches: which digits it is, is a coin toss for the branch predictor.)
        const bool matters = ((after & rowTriad) == 0) | ((after & columnTriad) == 0) | ((inRow & (inRow - 1)) == 0);
        changed |= static_cast<unsigned>(((before & own) != 0) & matters) << other;
    }
    // The digit leaves the rest of the mass's row, box and column at once.
    places = (places & ~peersOf(band, bit)) | inBand(band, own);
    state_.changed |= changed | 1u << (digit - 1);
    return true;
}

bool BandBoard::propagate(Rules rules) { return formOf(rules).propagate(state_); }

bool BandBoard::solved() const { return isZero(state_.unsolved); }

int BandBoard::branchMass(Rules rules) const { return formOf(rules).branchMass(state_); }

unsigned BandBoard::candidatesAt(int mass) const
{
    unsigned digits = 0;
    for (int digit = 0; digit < 9; ++digit) {
        digits |= ((state_.places[digit][mass / 27] >> (mass % 27)) & 1u) << digit;
    }
    return digits;
}

int BandBoard::mostSeenCandidate(int mass, Rules rules) const { return formOf(rules).mostSeenCandidate(state_, mass); }

Grid BandBoard::toGrid() const
{
    Grid grid;
    for (int mass = 0; mass < 81; ++mass) {
        grid.set(mass, __builtin_ctz(candidatesAt(mass)) + 1);
    }
    return grid;
}
