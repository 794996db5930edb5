#pragma once

#include <string_view>

// The grader's ladder, easiest first: it always takes the cheapest step, of the first technique
// among equals. Each has one rung in the table of sudoku/techniques/ladder.cpp (its name, price
// and finder), which the build holds to this order and to prices that never fall, so once a rung
// costs as much as the cheapest step found, no later one can be cheaper.
// A "direct" technique is one whose eliminations at once leave a hidden single: it places that
// single and strikes nothing.
enum class Technique {
    FullHouse,
    HiddenSingleBox,
    HiddenSingleLine,
    DirectPointing,
    DirectHiddenPair,
    NakedSingle,
    DirectHiddenTriple,
    Pointing,
    Claiming,
    NakedPair,
    XWing,
    HiddenPair,
    NakedTriple,
    Swordfish,
    HiddenTriple,
    // Two strong links on one digit, joined by a weak one.
    Skyscraper,
    TwoStringKite,
    TurbotFish,
    XYWing,
    GroupedTwoStrongLinks,
    XYZWing,
    // Types 1-4.
    UniqueRectangle,
    UniqueLoop,
    NakedQuad,
    Jellyfish,
    HiddenQuad,
    ThreeStrongLinks,
    WXYZWing,
    // Bivalue universal grave.
    Bug,
    GroupedThreeStrongLinks,
    FourStrongLinks,
    VWXYZWing,
    // Mostly chains from here: their steps carry a price that grows with their length
    // (sudoku/chainLength.h).
    XCycle,
    XYCycle,
    UVWXYZWing,
    XChain,
    ForcingChain,
    BidirectionalCycle,
    TUVWXYZWing,
    AlignedTripletExclusion,
    NishioForcingChain,
    CellForcingChain,
    RegionForcingChain,
    DynamicForcingChain,
    DynamicForcingChainPlus,
};

constexpr int kTechniqueCount = static_cast<int>(Technique::DynamicForcingChainPlus) + 1;

std::string_view techniqueName(Technique technique);
// What the technique costs on the human scale, in tenths (15 for 1.5): the price of its
// shortest, simplest use. Longer chains and larger patterns cost more (Step::rating).
int techniquePrice(Technique technique);
