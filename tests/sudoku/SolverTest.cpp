#include "puzzleSets.h"

#include "sudoku/Random.h"
#include "sudoku/Solver.h"
#include "sudoku/houses.h"

#include <gtest/gtest.h>

namespace {

// Plain backtracking over the masses in order: slow, but too simple to be wrong.
bool fits(const Grid& grid, int mass, int digit)
{
    for (int peer : houses::peersOf(mass)) {
        if (grid.at(peer) == digit) {
            return false;
        }
    }
    return true;
}

int bruteForceCount(Grid& grid, int limit, int from = 0)
{
    while (from < 81 && grid.at(from)) {
        ++from;
    }
    if (from == 81) {
        return 1;
    }
    int count = 0;
    for (int digit = 1; digit <= 9 && count < limit; ++digit) {
        if (fits(grid, from, digit)) {
            grid.set(from, digit);
            count += bruteForceCount(grid, limit - count, from + 1);
            grid.set(from, 0);
        }
    }
    return count;
}

int bruteForce(Grid grid, int limit) { return grid.isConsistent() ? bruteForceCount(grid, limit) : 0; }

Grid parsed(const char* text) { return *Grid::parse(text); }

void expectSolves(const Grid& puzzle, const Grid& solution)
{
    EXPECT_TRUE(solution.isFull() && solution.isConsistent() && puzzle.agreesWith(solution)) << puzzle.toString();
}

Grid withBlank(Grid grid, int mass)
{
    grid.set(mass, 0);
    return grid;
}

Grid withDigit(Grid grid, int mass, int digit)
{
    grid.set(mass, digit);
    return grid;
}

const char* const kUnique = "000000010400000000020000000000050407008000300001090000300400200050100000000806000";

// Clears a rectangle over two boxes whose corners read a b / b a in a solved grid, which
// leaves exactly two solutions.
Grid withDeadlyRectangle(Grid solved)
{
    for (int r1 = 0; r1 < 9; ++r1)
        for (int r2 = r1 + 1; r2 < 9; ++r2)
            for (int c1 = 0; c1 < 9; ++c1)
                for (int c2 = c1 + 1; c2 < 9; ++c2) {
                    const int a = houses::massAt(r1, c1), b = houses::massAt(r1, c2);
                    const int c = houses::massAt(r2, c1), d = houses::massAt(r2, c2);
                    const bool twoBoxes = (r1 / 3 == r2 / 3) != (c1 / 3 == c2 / 3);
                    if (twoBoxes && solved.at(a) == solved.at(d) && solved.at(b) == solved.at(c)) {
                        for (int mass : {a, b, c, d}) {
                            solved.set(mass, 0);
                        }
                        return solved;
                    }
                }
    ADD_FAILURE() << "no deadly rectangle in " << solved.toString();
    return solved;
}

}  // namespace

TEST(Solver, CountsSolutionsOfKnownCases)
{
    Grid solution;
    ASSERT_EQ(Solver::countSolutions(parsed(kUnique), 2, &solution), 1);
    expectSolves(parsed(kUnique), solution);

    struct Case {
        const char* name;
        Grid grid;
        int expected;
    };
    const Case cases[] = {
        {"empty board", Grid{}, 2},
        {"a digit twice in a row",
         parsed("550000000000000000000000000000000000000000000000000000000000000000000000000000000"), 0},
        {"a digit twice in a column, two bands apart",
         parsed("500000000000000000000000000000000000000000000000000000500000000000000000000000000"), 0},
        {"a digit twice in a box, rows apart",
         parsed("500000000000000000050000000000000000000000000000000000000000000000000000000000000"), 0},
        {"a mass with no digit left",
         parsed("123456780000000009000000000000000000000000000000000000000000000000000000000000000"), 0},
        {"a digit with no place left in a box",
         parsed("000100000000000100002000000100000000000000000000000000010000000000000000000000000"), 0},
        {"two solutions around a rectangle", withDeadlyRectangle(solution), 2},
        {"solved board", solution, 1},
        {"one blank", withBlank(solution, 40), 1},
        {"solved board with one digit wrong", withDigit(solution, 40, solution.at(40) % 9 + 1), 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Solver::countSolutions(c.grid, 2), c.expected) << c.name;
    }
    EXPECT_EQ(Solver::countSolutions(withDeadlyRectangle(solution), 5), 2) << "counting stops only at the limit";
}

TEST(Solver, AgreesWithBruteForceOnRandomBoards)
{
    Random random(7);
    for (int round = 0; round < 300; ++round) {
        Grid board;
        ASSERT_TRUE(Solver::solveRandomly(Grid{}, random, board));
        ASSERT_TRUE(board.isFull() && board.isConsistent());
        const int blanks = 35 + static_cast<int>(random.below(25));
        for (int i = 0; i < blanks; ++i) {
            board.set(static_cast<int>(random.below(81)), 0);
        }
        // Every third board gets a wrong digit, which often leaves no solution.
        if (round % 3 == 0) {
            const int mass = static_cast<int>(random.below(81));
            board.set(mass, board.at(mass) ? board.at(mass) % 9 + 1 : 1 + static_cast<int>(random.below(9)));
        }
        Grid solution;
        const int count = Solver::countSolutions(board, 2, &solution);
        ASSERT_EQ(count, bruteForce(board, 2)) << board.toString();
        if (count > 0) {
            expectSolves(board, solution);
        }
    }
}

// Every puzzle of the public sets, in each form of the board's rules this processor runs: one
// solution that fits the puzzle, and the same solution and the same guesses in both forms.
TEST(Solver, BothFormsOfTheRulesSolveThePublicSetsAlike)
{
    const BandBoard::Rules forms[] = {BandBoard::Rules::Portable, BandBoard::fastestRules()};
    for (const char* set : {"17_clue.txt", "magictour_top1465.txt"}) {
        const auto puzzles = readPuzzleSet(set);
        ASSERT_GT(puzzles.size(), 1000u) << set;
        for (const auto& puzzle : puzzles) {
            Grid solutions[2];
            long guesses[2] = {};
            for (int form = 0; form < 2; ++form) {
                ASSERT_EQ(Solver::countSolutions(puzzle, 2, &solutions[form], &guesses[form], forms[form]), 1)
                    << set << ": " << puzzle.toString();
            }
            expectSolves(puzzle, solutions[0]);
            EXPECT_EQ(solutions[0], solutions[1]) << puzzle.toString();
            EXPECT_EQ(guesses[0], guesses[1]) << puzzle.toString();
        }
    }
}

// A 17-clue puzzle is minimal: without any one of its clues it has more than one solution.
TEST(Solver, CountsTwoWhenAClueOfAMinimalPuzzleIsTaken)
{
    const auto puzzles = readPuzzleSet("17_clue.txt", 400);
    for (std::size_t i = 0; i < puzzles.size(); ++i) {
        int clue = static_cast<int>(i % 17);
        int mass = 0;
        for (; mass < 81; ++mass) {
            if (puzzles[i].at(mass) && clue-- == 0) {
                break;
            }
        }
        ASSERT_LT(mass, 81);
        const Grid open = withBlank(puzzles[i], mass);
        for (const auto form : {BandBoard::Rules::Portable, BandBoard::fastestRules()}) {
            EXPECT_EQ(Solver::countSolutions(open, 2, nullptr, nullptr, form), 2) << open.toString();
        }
    }
}

// Where two digits are in no given, the search stops at the first solution: the two trade
// places in it for a second. The full count, past two, must agree, in both forms.
TEST(Solver, CountsTwoWhereTwoDigitsAreInNoGiven)
{
    const auto puzzles = readPuzzleSet("17_clue.txt", 200);
    for (std::size_t i = 0; i < puzzles.size(); ++i) {
        Grid board = puzzles[i];
        const int gone[] = {static_cast<int>(i % 9) + 1, static_cast<int>((i + 4) % 9) + 1};
        for (int mass = 0; mass < 81; ++mass) {
            if (board.at(mass) == gone[0] || board.at(mass) == gone[1]) {
                board.set(mass, 0);
            }
        }
        for (const auto form : {BandBoard::Rules::Portable, BandBoard::fastestRules()}) {
            Grid solution;
            EXPECT_EQ(Solver::countSolutions(board, 2, &solution, nullptr, form), 2) << board.toString();
            EXPECT_EQ(Solver::countSolutions(board, 3, nullptr, nullptr, form), 3) << board.toString();
            expectSolves(board, solution);
        }
    }
}

// The generator's random filling takes the same road in both forms: a seed makes one grid.
TEST(Solver, RandomFillingIsTheSameInBothForms)
{
    for (std::uint64_t seed = 1; seed <= 50; ++seed) {
        Random portable(seed), fastest(seed);
        Grid first, second;
        ASSERT_TRUE(Solver::solveRandomly(Grid{}, portable, first, BandBoard::Rules::Portable));
        ASSERT_TRUE(Solver::solveRandomly(Grid{}, fastest, second, BandBoard::fastestRules()));
        EXPECT_TRUE(first.isFull() && first.isConsistent()) << first.toString();
        EXPECT_EQ(first, second);
    }
}
