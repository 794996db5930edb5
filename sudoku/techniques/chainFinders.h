#pragma once

#include "sudoku/PencilMarks.h"
#include "sudoku/Step.h"

#include <optional>

// The chains and forcing chains, the ladder's hardest rungs. Each finder returns its cheapest
// use (the fewest links): every placement and strike of that price at once, in one step whose
// rating is the technique's price plus what the length adds (sudoku/chainLength.h).
namespace techniques {

// A chain of alternating strong and weak links whose ends prove a candidate false (or, closed
// on one candidate, true): on one digit (XChain) or with links of both kinds (ForcingChain). A
// chain through bivalue masses alone is a forcing chain: its strong links are a mass's, its weak
// ones a house's.
std::optional<Step> findAlternatingChain(const PencilMarks& marks, Technique technique);

// A closed loop of alternating links, which holds both ways round: every weak link in it becomes
// strong, so whatever sees both its ends goes. On one digit (XCycle), through bivalue masses
// (XYCycle) or mixed (BidirectionalCycle).
std::optional<Step> findCycle(const PencilMarks& marks, Technique technique);

// A digit tried in a mass that leaves it no place in some house: the one digit followed alone,
// its hidden singles counted as the trial leaves the board.
std::optional<Step> findNishioForcingChain(const PencilMarks& marks);
// Every digit of a mass (cell) or every place of a digit in a house (region), each assumed in
// turn, leads along chains to one same conclusion.
std::optional<Step> findCellForcingChain(const PencilMarks& marks);
std::optional<Step> findRegionForcingChain(const PencilMarks& marks);

// Forcing chains that count singles on the board as each assumption leaves it: a contradiction,
// a candidate's two cases agreeing, or every case of a mass or a region agreeing.
std::optional<Step> findDynamicForcingChain(const PencilMarks& marks);
// The same with pointing and claiming in the reasoning too, then with forcing chains nested in
// it, one level deeper at a time until one is found: every puzzle with one solution ends here.
std::optional<Step> findDynamicForcingChainPlus(const PencilMarks& marks);

}  // namespace techniques
