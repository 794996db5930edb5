#pragma once

#include "sudoku/PencilMarks.h"
#include "sudoku/Step.h"
#include "sudoku/Technique.h"

#include <optional>

// Each finder looks for one pattern on the pencil marks and returns the first use of it that
// makes progress, or nothing. Finders never change the marks.
namespace techniques {

std::optional<Step> findFullHouse(const PencilMarks& marks);
std::optional<Step> findHiddenSingle(const PencilMarks& marks, bool inBoxes);
std::optional<Step> findNakedSingle(const PencilMarks& marks);

// direct: only a use whose strikes at once leave a hidden single, which the step then places
// instead of striking (direct pointing, hidden pair and triple). A claiming has no direct form: its strikes
// leave the digit in the box at least the two places on the line.
std::optional<Step> findPointing(const PencilMarks& marks, bool direct = false);
std::optional<Step> findClaiming(const PencilMarks& marks);

// size 2, 3 or 4: pairs, triples, quads.
std::optional<Step> findNakedSubset(const PencilMarks& marks, int size);
std::optional<Step> findHiddenSubset(const PencilMarks& marks, int size, bool direct = false);

// size 2 X-Wing, 3 Swordfish, 4 Jellyfish.
std::optional<Step> findFish(const PencilMarks& marks, int size);

// Chains of two to four strong links on one digit, each joined to the next by a weak link:
// Skyscraper, 2-String Kite, Turbot fish and their grouped and longer forms. Finds only chains
// the grader names as the wanted technique.
std::optional<Step> findStrongLinks(const PencilMarks& marks, Technique wanted);

std::optional<Step> findXYWing(const PencilMarks& marks);
std::optional<Step> findXYZWing(const PencilMarks& marks);

// Wings of four to seven masses holding as many digits, one of them seeing all the others
// (WXYZ- to TUVWXYZ-Wing).
std::optional<Step> findWing(const PencilMarks& marks, int masses);

// Three masses whose digits, taken one each, would leave a mass that sees all three none:
// the digits no allowed choice gives a mass are struck from it.
std::optional<Step> findAlignedTripletExclusion(const PencilMarks& marks);

// These rely on the puzzle having one solution. Unique rectangles and loops (of six and eight
// masses), types 1-4; the bivalue universal grave with one or more masses holding a third digit.
std::optional<Step> findUniqueRectangle(const PencilMarks& marks);
std::optional<Step> findUniqueLoop(const PencilMarks& marks);
std::optional<Step> findBug(const PencilMarks& marks);

// The finder of one rung of the ladder.
std::optional<Step> find(Technique technique, const PencilMarks& marks);

}  // namespace techniques
