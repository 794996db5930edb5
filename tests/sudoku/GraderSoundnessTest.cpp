#include "puzzleSets.h"

#include "sudoku/Generator.h"
#include "sudoku/Grader.h"
#include "sudoku/Random.h"
#include "sudoku/Solver.h"

#include <gtest/gtest.h>

namespace {

// A step that places a digit the solution does not have there, or strikes the solution's own
// digit, is wrong whatever else the grader does.
void expectSound(const Grid& puzzle, const Grade& grade)
{
    Grid solution;
    ASSERT_EQ(Solver::countSolutions(puzzle, 2, &solution), 1) << puzzle.toString();
    int hardest = 0, score = 0;
    for (const auto& step : grade.steps) {
        ASSERT_FALSE(step.placed.empty() && step.eliminated.empty()) << techniqueName(step.technique) << " made no progress";
        for (const auto& [mass, digit] : step.placed) {
            ASSERT_EQ(solution.at(mass), digit) << techniqueName(step.technique) << " placed wrongly in " << puzzle.toString();
        }
        for (const auto& [mass, digit] : step.eliminated) {
            ASSERT_NE(solution.at(mass), digit)
                << techniqueName(step.technique) << " struck the answer at mass " << mass << " in " << puzzle.toString();
        }
        hardest = std::max(hardest, static_cast<int>(step.technique));
        score += techniqueWeight(step.technique);
    }
    EXPECT_EQ(static_cast<int>(grade.hardest), hardest);
    EXPECT_EQ(grade.score, score);
    if (grade.solved) {
        int placed = 0;
        for (const auto& step : grade.steps) {
            placed += static_cast<int>(step.placed.size());
        }
        EXPECT_EQ(placed + puzzle.givenCount(), 81) << "a solved grade places every blank once";
    }
}

} // namespace

TEST(GraderSoundness, EveryStepAgreesWithTheSolutionOnGeneratedPuzzles)
{
    std::array<int, kTechniqueCount> used {};
    for (int level = 0; level < kLevelCount; ++level) {
        for (int attempt = 0; attempt < 150; ++attempt) {
            Random random = Random::forStream(99, level, attempt);
            auto puzzle = Generator::attempt(kLevels[level], random);
            if (!puzzle) {
                continue;
            }
            const Grade grade = Grader::grade(puzzle->question);
            expectSound(puzzle->question, grade);
            for (const auto& step : grade.steps) {
                ++used[static_cast<int>(step.technique)];
            }
        }
    }
    // A rung that never fires on real puzzles is either dead or shadowed by another.
    for (auto technique :
        { Technique::Pointing, Technique::NakedPair, Technique::XWing, Technique::XYWing, Technique::WWing, Technique::XChain }) {
        EXPECT_GT(used[static_cast<int>(technique)], 0) << techniqueName(technique);
    }
}

TEST(GraderSoundness, EveryStepAgreesWithTheSolutionOnHardPublicPuzzles)
{
    for (const auto& puzzle : readPuzzleSet("magictour_top1465.txt", 400)) {
        expectSound(puzzle, Grader::grade(puzzle));
    }
    for (const auto& puzzle : readPuzzleSet("17_clue.txt", 300)) {
        expectSound(puzzle, Grader::grade(puzzle));
    }
}

TEST(GraderSoundness, CeilingStopsTheLadder)
{
    // A hard puzzle needs more than singles: with singles only the grader must stop short.
    const Grid puzzle = readPuzzleSet("magictour_top1465.txt", 1).at(0);
    const Grade full = Grader::grade(puzzle);
    const Grade singles = Grader::grade(puzzle, Technique::NakedSingle);
    ASSERT_GT(full.hardest, Technique::NakedSingle);
    EXPECT_FALSE(singles.solved);
    for (const auto& step : singles.steps) {
        EXPECT_LE(step.technique, Technique::NakedSingle);
    }
}
