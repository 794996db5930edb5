#pragma once

#include "sudoku/Grader.h"
#include "sudoku/Technique.h"

#include <array>
#include <string_view>

// One row of the level table: the hardest technique a puzzle of the level needs lies between
// easiest and hardest (both included), and its givens between minGivens and maxGivens.
struct LevelRule {
    std::string_view key;
    Technique easiest;
    Technique hardest;
    int minGivens;
    int maxGivens;

    bool fits(const Grade& grade, int givens) const;
};

constexpr int kLevelCount = 5;

// In the order of the categories, easiest first.
constexpr std::array<LevelRule, kLevelCount> kLevels{{
    {"beginner", Technique::FullHouse, Technique::HiddenSingleBox, 38, 45},
    {"basic", Technique::HiddenSingleLine, Technique::NakedSingle, 30, 36},
    {"standard", Technique::Pointing, Technique::HiddenPair, 26, 32},
    {"advanced", Technique::NakedTriple, Technique::HiddenQuad, 24, 30},
    {"expert", Technique::Swordfish, Technique::XYChain, 22, 28},
}};
