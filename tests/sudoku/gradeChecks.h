#pragma once

#include "sudoku/Grader.h"
#include "sudoku/Solver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

// The chain and forcing-chain rungs: ChainTechniquesTest pins them on fixtures of their own and
// checks every finder against the solution where the chains are needed, so the ladder's
// walks here need not meet each of them (X-chains and X-cycles hardly ever come up once the
// strong links stand before them).
inline bool isChainRung(Technique technique)
{
    constexpr std::array kChains{Technique::XChain,
                                 Technique::XCycle,
                                 Technique::XYCycle,
                                 Technique::ForcingChain,
                                 Technique::BidirectionalCycle,
                                 Technique::NishioForcingChain,
                                 Technique::CellForcingChain,
                                 Technique::RegionForcingChain,
                                 Technique::DynamicForcingChain,
                                 Technique::DynamicForcingChainPlus};
    return std::ranges::count(kChains, technique) > 0;
}

// A step that places a digit the solution does not have there, or strikes the solution's own
// digit, is wrong whatever else the grader does.
inline void expectSound(const Grid& puzzle, const Grade& grade)
{
    Grid solution;
    ASSERT_EQ(Solver::countSolutions(puzzle, 2, &solution), 1) << puzzle.toString();
    int rating = 0;
    Technique hardest = Technique::FullHouse;
    for (const auto& step : grade.steps) {
        ASSERT_FALSE(step.placed.empty() && step.eliminated.empty())
            << techniqueName(step.technique) << " made no progress";
        for (const auto& [mass, digit] : step.placed) {
            ASSERT_EQ(solution.at(mass), digit)
                << techniqueName(step.technique) << " placed wrongly in " << puzzle.toString();
        }
        for (const auto& [mass, digit] : step.eliminated) {
            ASSERT_NE(solution.at(mass), digit) << techniqueName(step.technique) << " struck the answer at mass "
                                                << mass << " in " << puzzle.toString();
        }
        if (step.price() > rating) {
            rating = step.price();
            hardest = step.technique;
        }
    }
    EXPECT_EQ(grade.rating, rating);
    EXPECT_EQ(grade.hardest, hardest);
    if (grade.solved) {
        int placed = 0;
        for (const auto& step : grade.steps) {
            placed += static_cast<int>(step.placed.size());
        }
        EXPECT_EQ(placed + puzzle.givenCount(), 81) << "a solved grade places every blank once";
    }
}
