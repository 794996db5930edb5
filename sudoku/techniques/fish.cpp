#include "sudoku/techniques/stepBuilding.h"
#include "sudoku/techniques/techniques.h"

#include <array>

namespace techniques {

namespace {

constexpr std::array<Technique, 3> kFish{Technique::XWing, Technique::Swordfish, Technique::Jellyfish};

// Base lines are rows (cover lines columns) or the other way round. In n base lines the digit
// fits only into n cover lines, so those cover lines take it nowhere else.
std::optional<Step> fishOn(const PencilMarks& marks, int digit, int size, bool rowsAsBase)
{
    const int baseFirst = rowsAsBase ? 0 : 9;
    const int coverFirst = rowsAsBase ? 9 : 0;
    std::array<unsigned, 9> spots{};
    std::vector<int> bases;
    for (int line = 0; line < 9; ++line) {
        spots[line] = marks.positions(baseFirst + line, digit);
        const int count = __builtin_popcount(spots[line]);
        if (count >= 2 && count <= size) {
            bases.push_back(line);
        }
    }
    const int n = static_cast<int>(bases.size());
    for (unsigned choice = 0; choice < (1u << n); ++choice) {
        if (__builtin_popcount(choice) != size) {
            continue;
        }
        unsigned covers = 0, baseSet = 0;
        for (int i = 0; i < n; ++i) {
            if (choice >> i & 1) {
                covers |= spots[bases[i]];
                baseSet |= 1u << bases[i];
            }
        }
        if (__builtin_popcount(covers) != size) {
            continue;
        }
        Step step{kFish[size - 2], {}, {}};
        for (int cover = 0; cover < 9; ++cover) {
            if (!(covers >> cover & 1)) {
                continue;
            }
            const auto& cells = houses::cellsOf(coverFirst + cover);
            for (int i = 0; i < 9; ++i) {
                if (!(baseSet >> i & 1)) {
                    strike(marks, step, cells[i], digit);
                }
            }
        }
        if (auto found = ifProgress(std::move(step))) {
            return found;
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<Step> findFish(const PencilMarks& marks, int size)
{
    for (int digit = 1; digit <= 9; ++digit) {
        for (bool rowsAsBase : {true, false}) {
            if (auto step = fishOn(marks, digit, size, rowsAsBase)) {
                return step;
            }
        }
    }
    return std::nullopt;
}

}  // namespace techniques
