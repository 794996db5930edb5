#include "gradeChecks.h"
#include "puzzleSets.h"

#include "sudoku/Generator.h"
#include "sudoku/Grader.h"
#include "sudoku/PencilMarks.h"
#include "sudoku/Random.h"
#include "sudoku/techniques/techniques.h"

#include <gtest/gtest.h>

namespace {

// Walks the grader's way through the puzzle and, at every position on it, asks every rung of
// the ladder, not only the one the grader takes: a harder rung is rarely reached on real
// puzzles, so a wrong strike of it would otherwise go unseen. Counts in fired how often each
// rung found something.
void expectEveryRungSound(const Grid& puzzle, std::array<int, kTechniqueCount>& fired)
{
    Grid solution;
    ASSERT_EQ(Solver::countSolutions(puzzle, 2, &solution), 1) << puzzle.toString();
    PencilMarks marks(puzzle);
    while (!marks.isSolved()) {
        std::optional<Step> easiest;
        for (int rung = 0; rung < kTechniqueCount; ++rung) {
            const auto step = techniques::find(static_cast<Technique>(rung), marks);
            if (!step) {
                continue;
            }
            ++fired[rung];
            const auto name = techniqueName(step->technique);
            for (const auto& [mass, digit] : step->placed) {
                ASSERT_EQ(solution.at(mass), digit) << name << " places wrongly in " << puzzle.toString();
            }
            for (const auto& [mass, digit] : step->eliminated) {
                ASSERT_TRUE(marks.has(mass, digit) && solution.at(mass) != digit)
                    << name << " strikes " << digit << " at mass " << mass << " in " << puzzle.toString();
            }
            if (!easiest) {
                easiest = step;
            }
        }
        if (!easiest) {
            break;
        }
        marks.apply(*easiest);
    }
}

}  // namespace

TEST(GraderSoundness, EveryStepAgreesWithTheSolutionOnGeneratedPuzzles)
{
    std::array<int, kTechniqueCount> used{};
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
    for (auto technique : {Technique::DirectPointing, Technique::DirectHiddenPair, Technique::Pointing,
                           Technique::NakedPair, Technique::XWing, Technique::XYWing, Technique::Skyscraper}) {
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
    const int ceiling = techniquePrice(Technique::NakedSingle);
    const Grade singles = Grader::grade(puzzle, ceiling);
    ASSERT_GT(full.rating, ceiling);
    EXPECT_FALSE(singles.solved);
    for (const auto& step : singles.steps) {
        EXPECT_LE(step.price(), ceiling);
    }
}

TEST(GraderSoundness, EveryRungIsSoundWhereverTheGraderStands)
{
    std::array<int, kTechniqueCount> fired{};
    for (const auto& puzzle : readPuzzleSet("magictour_top1465.txt", 60)) {
        expectEveryRungSound(puzzle, fired);
    }
    // A bivalue universal grave comes up late and seldom: puzzles the grader walks into one.
    for (const char* puzzle : {"000000000000000012000034000000000000001200050006000340000700008040006000350000001",
                               "900008000006090000300400001009000047800670000007000023500000010003160009000000070",
                               "000000050007020006060800209090004805085000460406300090308007020700050600050000000"}) {
        expectEveryRungSound(*Grid::parse(puzzle), fired);
    }
    for (int rung = 0; rung < kTechniqueCount; ++rung) {
        EXPECT_TRUE(fired[rung] > 0 || isChainRung(static_cast<Technique>(rung)))
            << techniqueName(static_cast<Technique>(rung)) << " was never put to the test";
    }
}
