#include "gradeChecks.h"
#include "puzzleSets.h"

#include "sudoku/Generator.h"
#include "sudoku/Grader.h"
#include "sudoku/Random.h"

#include <gtest/gtest.h>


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
