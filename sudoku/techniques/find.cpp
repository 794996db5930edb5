#include "sudoku/techniques/techniques.h"

namespace techniques {

std::optional<Step> find(Technique technique, const PencilMarks& marks)
{
    switch (technique) {
        case Technique::FullHouse:
            return findFullHouse(marks);
        case Technique::HiddenSingleBox:
            return findHiddenSingle(marks, true);
        case Technique::HiddenSingleLine:
            return findHiddenSingle(marks, false);
        case Technique::NakedSingle:
            return findNakedSingle(marks);
        case Technique::Pointing:
            return findPointing(marks);
        case Technique::Claiming:
            return findClaiming(marks);
        case Technique::NakedPair:
            return findNakedSubset(marks, 2);
        case Technique::HiddenPair:
            return findHiddenSubset(marks, 2);
        case Technique::NakedTriple:
            return findNakedSubset(marks, 3);
        case Technique::HiddenTriple:
            return findHiddenSubset(marks, 3);
        case Technique::XWing:
            return findFish(marks, 2);
        case Technique::XYWing:
            return findXYWing(marks);
        case Technique::NakedQuad:
            return findNakedSubset(marks, 4);
        case Technique::HiddenQuad:
            return findHiddenSubset(marks, 4);
        case Technique::Swordfish:
            return findFish(marks, 3);
        case Technique::UniqueRectangle:
            return findUniqueRectangle(marks);
        case Technique::XYZWing:
            return findXYZWing(marks);
        case Technique::WWing:
            return findWWing(marks);
        case Technique::SimpleColouring:
            return findSimpleColouring(marks);
        case Technique::Jellyfish:
            return findFish(marks, 4);
        case Technique::XChain:
            return findXChain(marks);
        case Technique::XYChain:
            return findXYChain(marks);
    }
    return std::nullopt;
}

}  // namespace techniques
