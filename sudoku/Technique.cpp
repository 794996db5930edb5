#include "sudoku/Technique.h"

#include <array>

namespace {

struct TechniqueInfo {
    std::string_view name;
    int weight;
};

// The weights grow steeply so that one hard step counts for more than many easy ones.
constexpr std::array<TechniqueInfo, kTechniqueCount> kInfo{{
    {"full house", 1},
    {"hidden single in a box", 2},
    {"hidden single in a line", 4},
    {"naked single", 5},
    {"pointing", 20},
    {"claiming", 22},
    {"naked pair", 25},
    {"hidden pair", 30},
    {"naked triple", 60},
    {"hidden triple", 70},
    {"X-Wing", 75},
    {"XY-Wing", 80},
    {"naked quad", 90},
    {"hidden quad", 100},
    {"Swordfish", 150},
    {"unique rectangle", 155},
    {"XYZ-Wing", 160},
    {"W-Wing", 170},
    {"simple colouring", 180},
    {"Jellyfish", 200},
    {"X-chain", 250},
    {"XY-chain", 270},
}};

}  // namespace

std::string_view techniqueName(Technique technique) { return kInfo[static_cast<int>(technique)].name; }
int techniqueWeight(Technique technique) { return kInfo[static_cast<int>(technique)].weight; }
