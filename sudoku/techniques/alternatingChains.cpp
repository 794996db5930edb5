#include "sudoku/houses.h"
#include "sudoku/techniques/chainFinders.h"
#include "sudoku/techniques/cheapestStep.h"
#include "sudoku/techniques/implications.h"

#include <vector>

namespace techniques {

using namespace chaining;

namespace {

Rules rulesFor(Technique technique)
{
    switch (technique) {
        case Technique::XChain:
        case Technique::XCycle:
            return Rules::xChains();
        case Technique::XYCycle:
            return Rules::xyChains();
        default:
            return Rules::mixed();
    }
}

// The candidates a weak link between the two literals' candidates makes strong in a loop: those
// that conflict with both.
void strikeSeenByBoth(const PencilMarks& marks, int a, int b, const std::vector<int>& loop, int price,
                      CheapestStep& cheapest)
{
    const auto inLoop = [&](int mass, int digit) {
        for (int literal : loop) {
            if (massOf(literal) == mass && digitOf(literal) == digit) {
                return true;
            }
        }
        return false;
    };
    const auto offer = [&](int mass, int digit) {
        if (marks.has(mass, digit) && !inLoop(mass, digit)) {
            cheapest.offer(price, {mass, digit}, false);
        }
    };
    if (massOf(a) == massOf(b)) {
        for (int digit = 1; digit <= 9; ++digit) {
            offer(massOf(a), digit);
        }
        return;
    }
    for (int mass : houses::peersOf(massOf(a))) {
        if (houses::sees(mass, massOf(b))) {
            offer(mass, digitOf(a));
        }
    }
}

// The loop from the assumption (a candidate struck) to the placed candidate that closes it,
// in order; empty when the way back crosses a candidate twice or is too short to be a loop.
void loopBack(const Implications& engine, int closing, std::vector<int>& loop)
{
    loop.clear();
    std::bitset<kCandidates> crossed;
    for (int literal = closing; literal >= 0; literal = engine.cause(literal)) {
        if (crossed[literal / 2]) {
            loop.clear();
            return;
        }
        crossed[literal / 2] = true;
        loop.push_back(literal);
    }
    if (loop.size() < 4) {
        loop.clear();
    }
}

// Every weak link of the loop (a placed candidate striking the next), the closing one too.
void strikeAroundLoop(const PencilMarks& marks, const std::vector<int>& loop, CheapestStep& cheapest)
{
    const int price = cheapest.priceOf(static_cast<int>(loop.size()));
    if (!cheapest.worth(price)) {
        return;
    }
    // The loop runs backwards: loop[i] follows from loop[i + 1], and the last entry, the
    // assumption, follows from the first.
    for (std::size_t i = 0; i < loop.size(); ++i) {
        const int from = i + 1 < loop.size() ? loop[i + 1] : loop[0];
        if (isOn(from)) {
            strikeSeenByBoth(marks, from, loop[i], loop, price, cheapest);
        }
    }
}

}  // namespace

std::optional<Step> findAlternatingChain(const PencilMarks& marks, Technique technique)
{
    CheapestStep cheapest(technique);
    const ChainBoard board(marks);
    Implications engine(board, rulesFor(technique));
    forEachCandidate(board, [&](int mass, int digit) {
        const int on = literalOf(mass, digit, true);
        engine.assume(on);
        if (engine.derived(negation(on))) {
            // The two links into the candidate are not the chain's own: it runs between them.
            cheapest.offer(cheapest.priceOf(engine.linksTo(negation(on)) - 2), {mass, digit}, false);
        }
        engine.assume(negation(on));
        if (engine.derived(on)) {
            cheapest.offer(cheapest.priceOf(engine.linksTo(on)), {mass, digit}, true);
        }
    });
    return cheapest.result();
}

std::optional<Step> findCycle(const PencilMarks& marks, Technique technique)
{
    CheapestStep cheapest(technique);
    const ChainBoard board(marks);
    const Rules rules = rulesFor(technique);
    Implications engine(board, rules);
    std::vector<int> loop;
    const auto tryClosing = [&](int closing) {
        if (engine.derived(closing)) {
            loopBack(engine, closing, loop);
            if (!loop.empty()) {
                strikeAroundLoop(marks, loop, cheapest);
            }
        }
    };
    forEachCandidate(board, [&](int mass, int digit) {
        engine.assume(literalOf(mass, digit, false));
        for (int peer : houses::peersOf(mass)) {
            if (board.digits[peer] & PencilMarks::maskOf(digit)) {
                tryClosing(literalOf(peer, digit, true));
            }
        }
        if (rules.cellWeak) {
            for (unsigned others = board.digits[mass] & ~PencilMarks::maskOf(digit); others; others &= others - 1) {
                tryClosing(literalOf(mass, __builtin_ctz(others) + 1, true));
            }
        }
    });
    return cheapest.result();
}

}  // namespace techniques
