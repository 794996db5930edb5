#include "sudoku/techniques/stepBuilding.h"
#include "sudoku/techniques/techniques.h"

#include <array>

namespace techniques {

namespace {

// A chain proves "the digit stands at start or at end": strike it where both are seen.
std::optional<Step> strikeBetweenEnds(const PencilMarks& marks, Technique technique, int digit, int start, int end)
{
    if (end == start) {
        return std::nullopt;
    }
    Step step{technique, {}, {}};
    for (int mass : houses::peersOf(start)) {
        if (mass != end && houses::sees(mass, end)) {
            strike(marks, step, mass, digit);
        }
    }
    return ifProgress(std::move(step));
}

// Breadth-first walk over "mass is / is not the digit" from the assumption that start is not:
// a conjugate pair turns "not" into "is", a shared house turns "is" into "not". Every "is" it
// reaches is an end of a chain through start.
std::optional<Step> xChainFrom(const PencilMarks& marks, int digit, int start)
{
    std::array<bool, 162> seen{};
    std::vector<int> queue{start * 2};
    seen[start * 2] = true;
    for (std::size_t i = 0; i < queue.size(); ++i) {
        const int mass = queue[i] / 2;
        const bool isDigit = queue[i] % 2;
        if (isDigit) {
            if (auto step = strikeBetweenEnds(marks, Technique::XChain, digit, start, mass)) {
                return step;
            }
        }
        for (int house : houses::housesOf(mass)) {
            const unsigned spots = marks.positions(house, digit);
            if (!isDigit && __builtin_popcount(spots) != 2) {
                continue;
            }
            for (int k = 0; k < 9; ++k) {
                const int next = houses::cellsOf(house)[k];
                const int state = next * 2 + (isDigit ? 0 : 1);
                if ((spots >> k & 1) && next != mass && !seen[state]) {
                    seen[state] = true;
                    queue.push_back(state);
                }
            }
        }
    }
    return std::nullopt;
}

// Walk over bivalue masses, from "start is not the digit, so it is its other one": a peer
// holding the digit one mass takes must take its own other digit. Reaching a mass that must
// take the start digit closes a chain.
std::optional<Step> xyChainFrom(const PencilMarks& marks, int digit, int start)
{
    std::array<bool, 81 * 10> seen{};
    const int first = lowestDigit(marks.candidates(start) & ~PencilMarks::maskOf(digit));
    std::vector<int> queue{start * 10 + first};
    seen[start * 10 + first] = true;
    for (std::size_t i = 0; i < queue.size(); ++i) {
        const int mass = queue[i] / 10;
        const int takes = queue[i] % 10;
        if (takes == digit) {
            if (auto step = strikeBetweenEnds(marks, Technique::XYChain, digit, start, mass)) {
                return step;
            }
        }
        for (int next : houses::peersOf(mass)) {
            if (marks.isEmpty(next) && marks.candidateCount(next) == 2 && marks.has(next, takes)) {
                const int state = next * 10 + lowestDigit(marks.candidates(next) & ~PencilMarks::maskOf(takes));
                if (!seen[state]) {
                    seen[state] = true;
                    queue.push_back(state);
                }
            }
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<Step> findXChain(const PencilMarks& marks)
{
    for (int digit = 1; digit <= 9; ++digit) {
        for (int start = 0; start < houses::kMasses; ++start) {
            if (marks.has(start, digit)) {
                if (auto step = xChainFrom(marks, digit, start)) {
                    return step;
                }
            }
        }
    }
    return std::nullopt;
}

std::optional<Step> findXYChain(const PencilMarks& marks)
{
    for (int start = 0; start < houses::kMasses; ++start) {
        if (!marks.isEmpty(start) || marks.candidateCount(start) != 2) {
            continue;
        }
        for (unsigned digits = marks.candidates(start); digits; digits &= digits - 1) {
            if (auto step = xyChainFrom(marks, lowestDigit(digits), start)) {
                return step;
            }
        }
    }
    return std::nullopt;
}

}  // namespace techniques
