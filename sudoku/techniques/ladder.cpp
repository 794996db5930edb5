#include "sudoku/techniques/chainFinders.h"
#include "sudoku/techniques/techniques.h"

#include <array>

namespace techniques {
namespace {

using Finder = std::optional<Step> (*)(const PencilMarks&);

struct Rung {
    Technique technique;
    std::string_view name;
    // On the human scale players use (1.0 for a last digit in a house, about 11 for the hardest
    // known puzzles), in tenths.
    int price;
    Finder find;
};

template <auto finder, auto... arguments>
std::optional<Step> with(const PencilMarks& marks)
{
    return finder(marks, arguments...);
}

// The grader's ladder, easiest first: one row per Technique, in the enum's order.
constexpr std::array<Rung, kTechniqueCount> kLadder{{
    {Technique::FullHouse, "full house", 10, findFullHouse},
    {Technique::HiddenSingleBox, "hidden single in a box", 12, with<findHiddenSingle, true>},
    {Technique::HiddenSingleLine, "hidden single in a line", 15, with<findHiddenSingle, false>},
    {Technique::DirectPointing, "direct pointing", 17, with<findPointing, true>},
    {Technique::DirectHiddenPair, "direct hidden pair", 20, with<findHiddenSubset, 2, true>},
    {Technique::NakedSingle, "naked single", 23, findNakedSingle},
    {Technique::DirectHiddenTriple, "direct hidden triple", 25, with<findHiddenSubset, 3, true>},
    {Technique::Pointing, "pointing", 26, with<findPointing, false>},
    {Technique::Claiming, "claiming", 28, findClaiming},
    {Technique::NakedPair, "naked pair", 30, with<findNakedSubset, 2>},
    {Technique::XWing, "X-Wing", 32, with<findFish, 2>},
    {Technique::HiddenPair, "hidden pair", 34, with<findHiddenSubset, 2, false>},
    {Technique::NakedTriple, "naked triple", 36, with<findNakedSubset, 3>},
    {Technique::Swordfish, "Swordfish", 38, with<findFish, 3>},
    {Technique::HiddenTriple, "hidden triple", 40, with<findHiddenSubset, 3, false>},
    {Technique::Skyscraper, "Skyscraper", 40, with<findStrongLinks, Technique::Skyscraper>},
    {Technique::TwoStringKite, "2-String Kite", 41, with<findStrongLinks, Technique::TwoStringKite>},
    {Technique::TurbotFish, "Turbot fish", 41, with<findStrongLinks, Technique::TurbotFish>},
    {Technique::XYWing, "XY-Wing", 42, findXYWing},
    {Technique::GroupedTwoStrongLinks, "grouped two strong links", 43,
     with<findStrongLinks, Technique::GroupedTwoStrongLinks>},
    {Technique::XYZWing, "XYZ-Wing", 44, findXYZWing},
    {Technique::UniqueRectangle, "unique rectangle", 45, findUniqueRectangle},
    {Technique::UniqueLoop, "unique loop", 46, findUniqueLoop},
    {Technique::NakedQuad, "naked quad", 50, with<findNakedSubset, 4>},
    {Technique::Jellyfish, "Jellyfish", 52, with<findFish, 4>},
    {Technique::HiddenQuad, "hidden quad", 54, with<findHiddenSubset, 4, false>},
    {Technique::ThreeStrongLinks, "three strong links", 54, with<findStrongLinks, Technique::ThreeStrongLinks>},
    {Technique::WXYZWing, "WXYZ-Wing", 55, with<findWing, 4>},
    {Technique::Bug, "BUG", 56, findBug},
    {Technique::GroupedThreeStrongLinks, "grouped three strong links", 57,
     with<findStrongLinks, Technique::GroupedThreeStrongLinks>},
    {Technique::FourStrongLinks, "four strong links", 58, with<findStrongLinks, Technique::FourStrongLinks>},
    {Technique::VWXYZWing, "VWXYZ-Wing", 62, with<findWing, 5>},
    {Technique::XCycle, "X-cycle", 65, with<findCycle, Technique::XCycle>},
    {Technique::XYCycle, "XY-cycle", 65, with<findCycle, Technique::XYCycle>},
    {Technique::UVWXYZWing, "UVWXYZ-Wing", 66, with<findWing, 6>},
    {Technique::XChain, "X-chain", 66, with<findAlternatingChain, Technique::XChain>},
    {Technique::ForcingChain, "forcing chain", 70, with<findAlternatingChain, Technique::ForcingChain>},
    {Technique::BidirectionalCycle, "bidirectional cycle", 70, with<findCycle, Technique::BidirectionalCycle>},
    {Technique::TUVWXYZWing, "TUVWXYZ-Wing", 75, with<findWing, 7>},
    {Technique::AlignedTripletExclusion, "aligned triplet exclusion", 75, findAlignedTripletExclusion},
    {Technique::NishioForcingChain, "Nishio forcing chain", 75, findNishioForcingChain},
    {Technique::CellForcingChain, "cell forcing chain", 80, findCellForcingChain},
    {Technique::RegionForcingChain, "region forcing chain", 80, findRegionForcingChain},
    {Technique::DynamicForcingChain, "dynamic forcing chain", 85, findDynamicForcingChain},
    {Technique::DynamicForcingChainPlus, "nested dynamic forcing chain", 90, findDynamicForcingChainPlus},
}};

constexpr bool followsTheEnum()
{
    for (int rung = 0; rung < kTechniqueCount; ++rung) {
        if (kLadder[rung].technique != static_cast<Technique>(rung)) {
            return false;
        }
    }
    return true;
}

constexpr bool pricesNeverFall()
{
    for (int rung = 1; rung < kTechniqueCount; ++rung) {
        if (kLadder[rung].price < kLadder[rung - 1].price) {
            return false;
        }
    }
    return true;
}

static_assert(followsTheEnum(), "one rung for each Technique, in the enum's order");
// The grader stops asking once a rung costs as much as the cheapest step found.
static_assert(pricesNeverFall(), "a rung costs no less than the one before it");

constexpr const Rung& rungOf(Technique technique) { return kLadder[static_cast<int>(technique)]; }

}  // namespace

std::optional<Step> find(Technique technique, const PencilMarks& marks) { return rungOf(technique).find(marks); }

}  // namespace techniques

std::string_view techniqueName(Technique technique) { return techniques::rungOf(technique).name; }
int techniquePrice(Technique technique) { return techniques::rungOf(technique).price; }
