#include "boardHelpers.h"
#include "puzzleSets.h"

#include "sudoku/Grader.h"
#include "sudoku/Solver.h"
#include "sudoku/houses.h"
#include "sudoku/techniques/chainFinders.h"
#include "sudoku/techniques/implications.h"
#include "sudoku/techniques/techniques.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

using namespace techniques;

namespace {

// An empty board with some masses cut down to the digits given ("12"), and some houses left
// only the listed places for digit 1.
struct Board {
    std::vector<std::pair<int, std::string>> masses;
    std::vector<std::pair<int, std::vector<int>>> onesOnlyAt;

    PencilMarks marks() const
    {
        PencilMarks marks{Grid{}};
        for (const auto& [mass, digits] : masses) {
            keep(marks, mass, digits);
        }
        for (const auto& [house, places] : onesOnlyAt) {
            for (int mass : houses::cellsOf(house)) {
                if (std::ranges::find(places, mass) == places.end()) {
                    marks.eliminate(mass, 1);
                }
            }
        }
        return marks;
    }
};

// Every mass of the house but the two listed loses the digit.
std::vector<Candidate> restOfHouse(int house, int digit, int keptA, int keptB)
{
    std::vector<Candidate> result;
    for (int mass : houses::cellsOf(house)) {
        if (mass != keptA && mass != keptB) {
            result.push_back({mass, digit});
        }
    }
    return result;
}

std::vector<Candidate> joined(std::initializer_list<std::vector<Candidate>> parts)
{
    std::vector<Candidate> result;
    for (const auto& part : parts) {
        result.insert(result.end(), part.begin(), part.end());
    }
    return result;
}

struct Fixture {
    const char* name;
    std::function<std::optional<Step>(const PencilMarks&)> find;
    Board board;
    Technique technique;
    int rating;
    std::vector<Candidate> eliminated;
};

// Four bivalue masses 12, 23, 34, 41 in a row of a rectangle.
const Board kFourBivalues{{{rc(0, 0), "12"}, {rc(0, 5), "23"}, {rc(4, 5), "34"}, {rc(4, 8), "41"}}, {}};
// Loops of bivalue masses of three, four and six masses: 6, 8 and 12 links, each exactly on a
// mark of the length's price (sudoku/chainLength.h), so a loop counted one link longer costs
// 0.1 more.
const Board kBivalueTriangle{{{rc(0, 0), "12"}, {rc(0, 4), "23"}, {rc(0, 8), "31"}}, {}};
const Board kBivalueLoop{{{rc(0, 0), "12"}, {rc(0, 4), "23"}, {rc(4, 4), "34"}, {rc(4, 0), "41"}}, {}};
const Board kSixBivalueLoop{
    {{rc(0, 0), "12"}, {rc(0, 4), "23"}, {rc(4, 4), "34"}, {rc(4, 8), "45"}, {rc(8, 8), "56"}, {rc(8, 0), "61"}}, {}};
// Digit 1 has two places in rows 0, 3 and 6 only: r0c0=r0c4, r3c4=r3c7, r6c7=r6c1.
const Board kThreeStrongLinks{{},
                              {{houses::rowHouse(0), {rc(0, 0), rc(0, 4)}},
                               {houses::rowHouse(3), {rc(3, 4), rc(3, 7)}},
                               {houses::rowHouse(6), {rc(6, 7), rc(6, 1)}}}};

// Digit 1 has two places in rows 0 and 4 only, in columns 0 and 4: a loop of four links.
const Board kOneDigitLoop{{},
                          {{houses::rowHouse(0), {rc(0, 0), rc(0, 4)}}, {houses::rowHouse(4), {rc(4, 0), rc(4, 4)}}}};

const std::vector<Fixture>& fixtures()
{
    static const std::vector<Fixture> all{
        // Ends r0c0 and r4c8 hold 1 between them: seven links through bivalue masses alone, a
        // forcing chain, 7.0 + 0.2.
        {"forcing chain",
         [](const auto& m) { return findAlternatingChain(m, Technique::ForcingChain); },
         kFourBivalues,
         Technique::ForcingChain,
         72,
         {{rc(0, 8), 1}, {rc(4, 0), 1}}},
        // Ends r0c0 and r6c1 hold 1 between them: five links, 6.6 + 0.1.
        {"X-chain",
         [](const auto& m) { return findAlternatingChain(m, Technique::XChain); },
         kThreeStrongLinks,
         Technique::XChain,
         67,
         {{rc(1, 1), 1}, {rc(2, 1), 1}, {rc(7, 0), 1}, {rc(8, 0), 1}}},
        // Each weak link of the loop of eight links is strong too: its digit leaves its house.
        {"XY-cycle", [](const auto& m) { return findCycle(m, Technique::XYCycle); }, kBivalueLoop, Technique::XYCycle,
         67,
         joined({restOfHouse(houses::rowHouse(0), 2, rc(0, 0), rc(0, 4)),
                 restOfHouse(houses::columnHouse(4), 3, rc(0, 4), rc(4, 4)),
                 restOfHouse(houses::rowHouse(4), 4, rc(4, 4), rc(4, 0)),
                 restOfHouse(houses::columnHouse(0), 1, rc(4, 0), rc(0, 0))})},
        {"XY-cycle of three", [](const auto& m) { return findCycle(m, Technique::XYCycle); }, kBivalueTriangle,
         Technique::XYCycle, 66,
         // The loop is a naked triple: the rest of its row loses all three digits.
         [] {
             std::vector<Candidate> struck;
             for (int column : {1, 2, 3, 5, 6, 7}) {
                 for (int digit : {1, 2, 3}) {
                     struck.push_back({rc(0, column), digit});
                 }
             }
             return struck;
         }()},
        {"XY-cycle of six", [](const auto& m) { return findCycle(m, Technique::XYCycle); }, kSixBivalueLoop,
         Technique::XYCycle, 68,
         joined({restOfHouse(houses::rowHouse(0), 2, rc(0, 0), rc(0, 4)),
                 restOfHouse(houses::columnHouse(4), 3, rc(0, 4), rc(4, 4)),
                 restOfHouse(houses::rowHouse(4), 4, rc(4, 4), rc(4, 8)),
                 restOfHouse(houses::columnHouse(8), 5, rc(4, 8), rc(8, 8)),
                 restOfHouse(houses::rowHouse(8), 6, rc(8, 8), rc(8, 0)),
                 restOfHouse(houses::columnHouse(0), 1, rc(8, 0), rc(0, 0))})},
        // Four links, on the first mark.
        {"X-cycle", [](const auto& m) { return findCycle(m, Technique::XCycle); }, kOneDigitLoop, Technique::XCycle, 65,
         joined({restOfHouse(houses::columnHouse(0), 1, rc(0, 0), rc(4, 0)),
                 restOfHouse(houses::columnHouse(4), 1, rc(0, 4), rc(4, 4))})},
    };
    return all;
}

}  // namespace

TEST(ChainTechniques, EachChainFindsItsPatternPricedByItsLength)
{
    for (const auto& fixture : fixtures()) {
        SCOPED_TRACE(fixture.name);
        const auto step = fixture.find(fixture.board.marks());
        ASSERT_TRUE(step);
        EXPECT_EQ(step->technique, fixture.technique);
        EXPECT_EQ(step->price(), fixture.rating);
        EXPECT_TRUE(step->placed.empty());
        EXPECT_EQ(sorted(step->eliminated), sorted(fixture.eliminated));
    }
}

TEST(ChainTechniques, NoChainWhereTheLinksDoNotMeet)
{
    // Without its last mass the chain of bivalues has ends of different digits; without the
    // loop's last mass nothing closes.
    Board open = kFourBivalues;
    open.masses.pop_back();
    EXPECT_FALSE(findAlternatingChain(open.marks(), Technique::ForcingChain));
    Board broken = kBivalueLoop;
    broken.masses.pop_back();
    EXPECT_FALSE(findCycle(broken.marks(), Technique::XYCycle));
    // A one-digit chain does not cross to other digits.
    EXPECT_FALSE(findAlternatingChain(kFourBivalues.marks(), Technique::XChain));
}

TEST(ChainTechniques, ABoardOfManySolutionsEndsTheNestingAtOnce)
{
    // No depth of nesting strikes a candidate that some solution holds: deeper and deeper
    // levels would be followed in vain.
    EXPECT_FALSE(findDynamicForcingChainPlus(kFourBivalues.marks()));
}

namespace {

using chaining::Implications;
using chaining::literalOf;
using chaining::Rules;

struct NamedRules {
    const char* name;
    Rules rules;
};

const NamedRules kEveryRules[] = {
    {"one-digit", Rules::xChains()},     {"bivalue", Rules::xyChains()},
    {"mixed", Rules::mixed()},           {"one-digit dynamic", Rules::oneDigitDynamic()},
    {"dynamic", Rules::dynamicChains()}, {"dynamic with pointing", Rules::dynamicPlus(0)},
};

// The grader's positions on the way through a puzzle where no rung below the chains helps.
void forEachChainPosition(const Grid& puzzle, const std::function<void(const PencilMarks&)>& visit)
{
    PencilMarks marks(puzzle);
    while (!marks.isSolved()) {
        std::optional<Step> step;
        for (int rung = 0; rung < kTechniqueCount && !step; ++rung) {
            step = techniques::find(static_cast<Technique>(rung), marks);
            if (step && static_cast<Technique>(rung) >= Technique::XCycle) {
                visit(marks);
            }
        }
        if (!step) {
            return;
        }
        marks.apply(*step);
    }
}

}  // namespace

TEST(ChainTechniques, WhatATrueCandidateForcesIsTrue)
{
    // Assuming a digit of the solution, every rule set may only derive what the solution
    // holds, and never a contradiction.
    for (const auto& puzzle : readPuzzleSet("magictour_top1465.txt", 6)) {
        Grid solution;
        ASSERT_EQ(Solver::countSolutions(puzzle, 2, &solution), 1);
        const PencilMarks marks(puzzle);
        const chaining::ChainBoard board(marks);
        for (const auto& [name, rules] : kEveryRules) {
            Implications engine(board, rules);
            for (int mass = 0; mass < houses::kMasses; ++mass) {
                if (!marks.isEmpty(mass)) {
                    continue;
                }
                engine.assume(literalOf(mass, solution.at(mass), true));
                ASSERT_FALSE(engine.contradicted()) << name << " at mass " << mass << " in " << puzzle.toString();
                const auto& derived = engine.derivedLiterals();
                for (auto literal = derived._Find_first(); literal < derived.size();
                     literal = derived._Find_next(literal)) {
                    const int at = chaining::massOf(static_cast<int>(literal));
                    const bool holds = solution.at(at) == chaining::digitOf(static_cast<int>(literal));
                    ASSERT_EQ(holds, chaining::isOn(static_cast<int>(literal)))
                        << name << " from mass " << mass << " derives a falsehood at mass " << at;
                }
            }
        }
    }
}

TEST(ChainTechniques, EveryChainFinderAgreesWithTheSolutionWhereTheChainsAreNeeded)
{
    struct Finder {
        const char* name;
        std::function<std::optional<Step>(const PencilMarks&)> find;
        // One-digit chains and cycles are rare where the chains are needed: their strikes are
        // nearly always found before, by fish or by chains of a few strong links (the fixtures
        // put them to the test).
        bool rare = false;
    };
    const Finder finders[] = {
        {"X-chain", [](const auto& m) { return findAlternatingChain(m, Technique::XChain); }, true},
        {"forcing chain", [](const auto& m) { return findAlternatingChain(m, Technique::ForcingChain); }},
        {"X-cycle", [](const auto& m) { return findCycle(m, Technique::XCycle); }, true},
        {"XY-cycle", [](const auto& m) { return findCycle(m, Technique::XYCycle); }},
        {"bidirectional cycle", [](const auto& m) { return findCycle(m, Technique::BidirectionalCycle); }},
        {"Nishio", findNishioForcingChain},
        {"cell forcing chain", findCellForcingChain},
        {"region forcing chain", findRegionForcingChain},
        {"dynamic forcing chain", findDynamicForcingChain},
    };
    std::vector<int> fired(std::size(finders));
    for (const auto& puzzle : readPuzzleSet("magictour_top1465.txt", 150)) {
        Grid solution;
        ASSERT_EQ(Solver::countSolutions(puzzle, 2, &solution), 1);
        forEachChainPosition(puzzle, [&](const PencilMarks& marks) {
            for (std::size_t i = 0; i < std::size(finders); ++i) {
                const auto step = finders[i].find(marks);
                if (!step) {
                    continue;
                }
                ++fired[i];
                EXPECT_GE(step->price(), techniquePrice(step->technique));
                for (const auto& [mass, digit] : step->placed) {
                    ASSERT_EQ(solution.at(mass), digit) << finders[i].name << " in " << puzzle.toString();
                }
                for (const auto& [mass, digit] : step->eliminated) {
                    ASSERT_TRUE(marks.has(mass, digit) && solution.at(mass) != digit)
                        << finders[i].name << " strikes " << digit << " at " << mass << " in " << puzzle.toString();
                }
            }
        });
    }
    for (std::size_t i = 0; i < std::size(finders); ++i) {
        EXPECT_TRUE(fired[i] > 0 || finders[i].rare) << finders[i].name << " was never put to the test";
    }
}

TEST(ChainTechniques, TheHardestKnownPuzzlesGetARating)
{
    // Puzzles that need forcing chains nested in forcing chains; the grader must still finish
    // them, soundly, dearer than any plain dynamic chain.
    for (const char* givens : {"000000001000000023001002450003005002040060000700800000005009010080070000600400000"}) {
        const Grid puzzle = *Grid::parse(givens);
        Grid solution;
        ASSERT_EQ(Solver::countSolutions(puzzle, 2, &solution), 1);
        const Grade grade = Grader::grade(puzzle);
        EXPECT_TRUE(grade.solved) << givens;
        EXPECT_EQ(grade.hardest, Technique::DynamicForcingChainPlus) << givens;
        EXPECT_GE(grade.rating, 95) << givens;
        for (const auto& step : grade.steps) {
            for (const auto& [mass, digit] : step.placed) {
                ASSERT_EQ(solution.at(mass), digit) << givens;
            }
            for (const auto& [mass, digit] : step.eliminated) {
                ASSERT_NE(solution.at(mass), digit) << givens;
            }
        }
    }
}
