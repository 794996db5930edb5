#pragma once

#include <string_view>

// The grader's ladder, easiest first: it always uses the first technique that makes progress.
// The unique rectangle stands before the colouring and chains, which would otherwise always
// find its eliminations first by other means.
enum class Technique {
    FullHouse,
    HiddenSingleBox,
    HiddenSingleLine,
    NakedSingle,
    Pointing,
    Claiming,
    NakedPair,
    HiddenPair,
    NakedTriple,
    HiddenTriple,
    XWing,
    XYWing,
    NakedQuad,
    HiddenQuad,
    Swordfish,
    UniqueRectangle,
    XYZWing,
    WWing,
    SimpleColouring,
    Jellyfish,
    XChain,
    XYChain,
};

constexpr int kTechniqueCount = static_cast<int>(Technique::XYChain) + 1;

std::string_view techniqueName(Technique technique);
// What one use of the technique adds to a puzzle's score.
int techniqueWeight(Technique technique);
