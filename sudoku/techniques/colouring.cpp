#include "sudoku/techniques/stepBuilding.h"
#include "sudoku/techniques/techniques.h"

#include <array>

namespace techniques {

namespace {

// The other mass of every conjugate pair (a house with exactly two places for the digit).
std::array<std::vector<int>, 81> conjugateLinks(const PencilMarks& marks, int digit)
{
    std::array<std::vector<int>, 81> links;
    for (int house = 0; house < houses::kHouses; ++house) {
        const unsigned spots = marks.positions(house, digit);
        if (__builtin_popcount(spots) == 2) {
            const int p = houses::cellsOf(house)[__builtin_ctz(spots)];
            const int q = houses::cellsOf(house)[31 - __builtin_clz(spots)];
            links[p].push_back(q);
            links[q].push_back(p);
        }
    }
    return links;
}

// Colours the chain of conjugate pairs through start in two alternating colours (0 and 1);
// masses outside it keep -1. Exactly one colour is the digit's.
std::array<int, 81> colourChain(const std::array<std::vector<int>, 81>& links, int start)
{
    std::array<int, 81> colour;
    colour.fill(-1);
    std::vector<int> queue{start};
    colour[start] = 0;
    for (std::size_t i = 0; i < queue.size(); ++i) {
        for (int next : links[queue[i]]) {
            if (colour[next] < 0) {
                colour[next] = 1 - colour[queue[i]];
                queue.push_back(next);
            }
        }
    }
    return colour;
}

std::optional<Step> useColours(const PencilMarks& marks, int digit, const std::array<int, 81>& colour)
{
    Step step{Technique::SimpleColouring, {}, {}};
    // Two masses of one colour in a house: that colour cannot be the digit's.
    for (int a = 0; a < 81; ++a) {
        for (int b = a + 1; b < 81; ++b) {
            if (colour[a] >= 0 && colour[a] == colour[b] && houses::sees(a, b)) {
                for (int mass = 0; mass < 81; ++mass) {
                    if (colour[mass] == colour[a]) {
                        strike(marks, step, mass, digit);
                    }
                }
                return ifProgress(std::move(step));
            }
        }
    }
    // A mass that sees both colours cannot hold the digit.
    for (int mass = 0; mass < 81; ++mass) {
        if (colour[mass] >= 0 || !marks.has(mass, digit)) {
            continue;
        }
        bool seesColour[2] = {false, false};
        for (int peer : houses::peersOf(mass)) {
            if (colour[peer] >= 0) {
                seesColour[colour[peer]] = true;
            }
        }
        if (seesColour[0] && seesColour[1]) {
            strike(marks, step, mass, digit);
        }
    }
    return ifProgress(std::move(step));
}

}  // namespace

std::optional<Step> findSimpleColouring(const PencilMarks& marks)
{
    for (int digit = 1; digit <= 9; ++digit) {
        const auto links = conjugateLinks(marks, digit);
        std::array<bool, 81> done{};
        for (int start = 0; start < 81; ++start) {
            if (done[start] || links[start].empty()) {
                continue;
            }
            const auto colour = colourChain(links, start);
            for (int mass = 0; mass < 81; ++mass) {
                done[mass] = done[mass] || colour[mass] >= 0;
            }
            if (auto step = useColours(marks, digit, colour)) {
                return step;
            }
        }
    }
    return std::nullopt;
}

}  // namespace techniques
