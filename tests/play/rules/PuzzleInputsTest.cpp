#include "play/rules/PuzzleInputs.h"
#include "play/rules/samplePuzzle.h"

#include <gtest/gtest.h>

using samplePuzzle::kAnswer;
using samplePuzzle::kQuestion;

namespace {

PuzzleInputs freshPuzzle()
{
    PuzzleInputs puzzle;
    puzzle.setQuestion(kQuestion, kAnswer);
    return puzzle;
}

void fillWithAnswer(PuzzleInputs& puzzle)
{
    for (int mass = 0; mass < 81; ++mass) {
        if (puzzle.isInputEnableMass(mass))
            puzzle.saveInputNumber({mass}, false, kAnswer[mass] - '0');
    }
}

}  // namespace

TEST(PuzzleInputs, NumberFromMass)
{
    PuzzleInputs puzzle = freshPuzzle();
    EXPECT_EQ(puzzle.countBlankMass(), samplePuzzle::kBlankCount);
    puzzle.saveInputNumber({2}, false, 7);
    puzzle.setNumber(0, 9);  // a given mass never changes
    EXPECT_EQ(puzzle.getNumberFromMass(0), 5);
    EXPECT_EQ(puzzle.getNumberFromMass(3), 0);  // blank, nothing entered
    EXPECT_EQ(puzzle.getNumberFromMass(2), 7);
    EXPECT_EQ(puzzle.countBlankMass(), samplePuzzle::kBlankCount - 1);
}

TEST(PuzzleInputs, MemoRuleAppendsRemovesAndErases)
{
    PuzzleInputs puzzle = freshPuzzle();
    struct Step {
        bool memo;
        int number;
        std::vector<int> memoAfter;
        int numberAfter;
    };
    const Step steps[] = {
        {true, 3, {3}, 0},     {true, 1, {3, 1}, 0}, {false, 4, {3, 1}, 4},  // a number keeps the memo
        {false, 4, {3, 1}, 4},                                               // the same number again stays
        {true, 3, {1}, 4},                                                   // memo under a number still changes
        {true, 3, {1, 3}, 4},                                                // a digit back again goes to the end
        {false, 0, {1, 3}, 0},                                               // erase in number mode keeps the memo
        {true, 0, {}, 0},                                                    // erase in memo mode empties it
    };
    for (const Step& step : steps) {
        puzzle.saveInputNumber({2}, step.memo, step.number);
        EXPECT_EQ(puzzle.getMemo(2).digits(), step.memoAfter) << "memo " << step.memo << " number " << step.number;
        EXPECT_EQ(puzzle.getNumberFromMass(2), step.numberAfter) << "memo " << step.memo << " number " << step.number;
    }
}

TEST(PuzzleInputs, PeersHoldingTheMemoDigitLoseItAfterTheFirstMass)
{
    PuzzleInputs puzzle = freshPuzzle();
    puzzle.saveInputNumber({3}, true, 5);
    puzzle.saveInputNumber({3}, true, 2);
    puzzle.saveInputNumber({10}, true, 5);
    puzzle.saveInputNumber({11}, true, 2);
    puzzle.saveInputNumber({38}, true, 5);
    puzzle.saveInputNumber({15}, true, 5);  // not a peer of 2
    // Row, column, then box: 3 in the row, 38 in the column, 10 in the box.
    EXPECT_EQ(puzzle.peersHoldingMemo(2, 5), (std::vector<int>{3, 38, 10}));

    puzzle.saveInputNumber({2, 3, 38, 10}, false, 5);
    EXPECT_EQ(puzzle.getNumberFromMass(2), 5);
    EXPECT_EQ(puzzle.getMemo(3).digits(), std::vector<int>{2});
    EXPECT_TRUE(puzzle.getMemo(38).empty());
    EXPECT_TRUE(puzzle.peersHoldingMemo(2, 5).empty());
    EXPECT_EQ(puzzle.getMemo(15).digits(), std::vector<int>{5});
}

TEST(PuzzleInputs, ClearOnlyWhenEveryBlankMassHoldsTheAnswer)
{
    PuzzleInputs puzzle = freshPuzzle();
    fillWithAnswer(puzzle);
    EXPECT_EQ(puzzle.countBlankMass(), 0);
    EXPECT_TRUE(puzzle.isClear());
    puzzle.saveInputNumber({2}, false, 1);
    EXPECT_FALSE(puzzle.isClear());
}

TEST(PuzzleInputs, UnusableQuestionOrAnswerCountsAsAbsent)
{
    for (const std::string& question : {kQuestion.substr(0, 80), "." + kQuestion.substr(1), std::string()}) {
        PuzzleInputs unusable;
        unusable.setQuestion(question, kAnswer);
        EXPECT_FALSE(unusable.hasQuestion()) << question;
        EXPECT_EQ(unusable.questionText(), "");
        EXPECT_FALSE(unusable.isInputEnableMass(2));
        EXPECT_EQ(unusable.getNumberFromMass(1), 0);
        EXPECT_EQ(unusable.countBlankMass(), 0);
        EXPECT_FALSE(unusable.isClear());
    }

    // Without a usable answer a full board is judged by the rules of play.
    PuzzleInputs noAnswer;
    noAnswer.setQuestion(kQuestion, std::string(81, 'x'));
    EXPECT_EQ(noAnswer.questionText(), kQuestion);
    EXPECT_FALSE(noAnswer.isClear());
    fillWithAnswer(noAnswer);
    EXPECT_TRUE(noAnswer.isClear());
    noAnswer.saveInputNumber({2}, false, 3);  // 3 is already in row 0
    EXPECT_FALSE(noAnswer.isClear());
}
