#include "sudoku/techniques/stepBuilding.h"
#include "sudoku/techniques/techniques.h"

namespace techniques {

namespace {

Step placement(Technique technique, int mass, int digit) { return Step{technique, {{mass, digit}}, {}}; }

}  // namespace

std::optional<Step> findFullHouse(const PencilMarks& marks)
{
    for (int house = 0; house < houses::kHouses; ++house) {
        int emptyMass = -1, empties = 0;
        for (int mass : houses::cellsOf(house)) {
            if (marks.isEmpty(mass)) {
                emptyMass = mass;
                ++empties;
            }
        }
        if (empties == 1 && marks.candidateCount(emptyMass) == 1) {
            return placement(Technique::FullHouse, emptyMass, lowestDigit(marks.candidates(emptyMass)));
        }
    }
    return std::nullopt;
}

std::optional<Step> findHiddenSingle(const PencilMarks& marks, bool inBoxes)
{
    const Technique technique = inBoxes ? Technique::HiddenSingleBox : Technique::HiddenSingleLine;
    for (int house = inBoxes ? 18 : 0; house < (inBoxes ? 27 : 18); ++house) {
        for (int digit = 1; digit <= 9; ++digit) {
            const unsigned spots = marks.positions(house, digit);
            if (spots && !(spots & (spots - 1))) {
                return placement(technique, houses::cellsOf(house)[__builtin_ctz(spots)], digit);
            }
        }
    }
    return std::nullopt;
}

std::optional<Step> findNakedSingle(const PencilMarks& marks)
{
    for (int mass = 0; mass < houses::kMasses; ++mass) {
        if (marks.isEmpty(mass) && marks.candidateCount(mass) == 1) {
            return placement(Technique::NakedSingle, mass, lowestDigit(marks.candidates(mass)));
        }
    }
    return std::nullopt;
}

}  // namespace techniques
