#include "sudoku/Generator.h"
#include "sudoku/Random.h"
#include "sudoku/Solver.h"

#include <gtest/gtest.h>

TEST(Generator, SameStreamGivesTheSamePuzzle)
{
    for (int level = 0; level < kLevelCount; ++level) {
        for (int attempt = 0; attempt < 5; ++attempt) {
            Random first = Random::forStream(42, level, attempt);
            Random second = Random::forStream(42, level, attempt);
            const auto a = Generator::attempt(kLevels[level], first);
            const auto b = Generator::attempt(kLevels[level], second);
            ASSERT_EQ(a.has_value(), b.has_value());
            if (a) {
                EXPECT_EQ(a->question, b->question);
            }
        }
    }
    Random other = Random::forStream(42, 0, 1), base = Random::forStream(42, 0, 0);
    EXPECT_NE(Generator::attempt(kLevels[0], other)->question, Generator::attempt(kLevels[0], base)->question);
}

TEST(Generator, AcceptedPuzzlesAreUniqueSymmetricAndFitTheirLevel)
{
    for (int level = 0; level < kLevelCount; ++level) {
        int accepted = 0;
        for (int attempt = 0; accepted < 8 && attempt < 400; ++attempt) {
            Random random = Random::forStream(5, level, attempt);
            const auto puzzle = Generator::attempt(kLevels[level], random);
            if (!puzzle) {
                continue;
            }
            ++accepted;
            const Grid& q = puzzle->question;
            Grid solution;
            ASSERT_EQ(Solver::countSolutions(q, 2, &solution), 1) << q.toString();
            EXPECT_EQ(solution, puzzle->answer);
            for (int mass = 0; mass < 81; ++mass) {
                EXPECT_EQ(q.at(mass) != 0, q.at(80 - mass) != 0)
                    << "givens mirror through the centre: " << q.toString();
            }
            EXPECT_TRUE(kLevels[level].fits(Grader::grade(q), q.givenCount()))
                << kLevels[level].key << " " << q.toString();
        }
        EXPECT_EQ(accepted, 8) << kLevels[level].key << " is too rare to generate";
    }
}
