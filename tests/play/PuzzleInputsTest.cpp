#include "play/PuzzleInputs.h"
#include "play/playJson.h"
#include "play/samplePuzzle.h"

#include <gtest/gtest.h>

using samplePuzzle::kAnswer;
using samplePuzzle::kQuestion;

namespace {

PuzzleInputs freshPuzzle()
{
    PuzzleInputs puzzle;
    puzzle.setQuestion(kQuestion, kAnswer);
    puzzle.createData();
    return puzzle;
}

std::string memberText(const PuzzleInputs& puzzle, int mass)
{
    return playJson::compactText(puzzle.getInputs().at(playJson::massKey(mass)));
}

void fillWithAnswer(PuzzleInputs& puzzle)
{
    for (int mass = 0; mass < 81; ++mass) {
        if (puzzle.isInputEnableMass(mass))
            puzzle.saveInputNumber({mass}, false, kAnswer[mass] - '0');
    }
}

}  // namespace

TEST(PuzzleInputs, CreateDataGivesOneEmptyMemberPerBlankMass)
{
    const PuzzleInputs puzzle = freshPuzzle();
    EXPECT_EQ(puzzle.getInputs().size(), static_cast<size_t>(samplePuzzle::kBlankCount));
    EXPECT_EQ(puzzle.countBlankMass(), samplePuzzle::kBlankCount);
    EXPECT_EQ(memberText(puzzle, 2), R"({"memo":[],"number":""})");
    EXPECT_EQ(puzzle.getInputs().count("0"), 0u) << "given masses get no member";
    EXPECT_EQ(puzzle.getInputs().count("05"), 0u);
    // Keys in byte order, as the stored text lists them.
    EXPECT_TRUE(puzzle.inputsText().starts_with(R"({"10":{"memo":[],"number":""},"11":{"memo":[],"number":""},)"));
}

TEST(PuzzleInputs, NumberFromMass)
{
    PuzzleInputs puzzle = freshPuzzle();
    puzzle.saveInputNumber({2}, false, 7);
    EXPECT_EQ(puzzle.getNumberFromMass(0), 5);  // given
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
        const char* expected;
    };
    const Step steps[] = {
        {true, 3, R"({"memo":["3"],"number":""})"},       {true, 1, R"({"memo":["3","1"],"number":""})"},
        {false, 4, R"({"memo":["3","1"],"number":"4"})"},  // a number keeps the memo
        {false, 4, R"({"memo":["3","1"],"number":"4"})"},  // the same number again stays
        {true, 3, R"({"memo":["1"],"number":"4"})"},       // memo under a number still changes
        {false, 0, R"({"memo":["1"],"number":""})"},       // erase in number mode keeps the memo
        {true, 0, R"({"memo":[],"number":""})"},           // erase in memo mode empties it
    };
    for (const Step& step : steps) {
        puzzle.saveInputNumber({2}, step.memo, step.number);
        EXPECT_EQ(memberText(puzzle, 2), step.expected) << "memo " << step.memo << " number " << step.number;
    }
}

TEST(PuzzleInputs, PeersAfterTheFirstMassLoseTheirMemoDigit)
{
    PuzzleInputs puzzle = freshPuzzle();
    puzzle.saveInputNumber({3}, true, 5);
    puzzle.saveInputNumber({3}, true, 2);
    puzzle.saveInputNumber({10}, true, 5);
    puzzle.saveInputNumber({5}, true, 2);
    // Mass 0 is given; only blank peers holding exactly 5 are listed, in the order asked.
    const std::vector<int> peers = {0, 5, 3, 10, 2};
    EXPECT_EQ(puzzle.getExistsCrossMemoNumberMassIds(peers, 5), (std::vector<int>{3, 10}));

    puzzle.saveInputNumber({2, 3, 10}, false, 5);
    EXPECT_EQ(memberText(puzzle, 2), R"({"memo":[],"number":"5"})");
    EXPECT_EQ(memberText(puzzle, 3), R"({"memo":["2"],"number":""})");
    EXPECT_EQ(memberText(puzzle, 10), R"({"memo":[],"number":""})");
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
    PuzzleInputs shortQuestion;
    shortQuestion.setQuestion(kQuestion.substr(0, 80), kAnswer);
    shortQuestion.createData();
    EXPECT_TRUE(shortQuestion.getInputs().empty());
    EXPECT_FALSE(shortQuestion.isInputEnableMass(2));
    EXPECT_EQ(shortQuestion.getNumberFromMass(80), 0);
    EXPECT_FALSE(shortQuestion.isClear());

    // Without a usable answer a full board is judged by the rules of play.
    PuzzleInputs noAnswer;
    noAnswer.setQuestion(kQuestion, std::string(81, 'x'));
    noAnswer.createData();
    fillWithAnswer(noAnswer);
    EXPECT_TRUE(noAnswer.isClear());
    noAnswer.saveInputNumber({2}, false, 3);  // 3 is already in row 0
    EXPECT_FALSE(noAnswer.isClear());
}

TEST(PuzzleInputs, RepairKeepsWhatIsUsableOfADamagedRecord)
{
    struct Case {
        const char* stored;
        const char* mass2;
        const char* mass3;
    };
    const char* kFresh = R"({"memo":[],"number":""})";
    const Case cases[] = {
        {R"({"2":{"memo":["1","7"],"number":"4"}})", R"({"memo":["1","7"],"number":"4"})", kFresh},
        {R"({"2":7,"3":"x"})", kFresh, kFresh},
        {R"({"2":{"memo":"17","number":4}})", kFresh, kFresh},
        {R"({"2":{"memo":["1",7,"x","12","1","0"],"number":"45"}})", R"({"memo":["1"],"number":""})", kFresh},
        {R"({"2":{"number":"9"},"3":{"memo":["2"]}})", R"({"memo":[],"number":"9"})", R"({"memo":["2"],"number":""})"},
        {R"({"0":{"memo":[],"number":"1"},"02":{"memo":[],"number":"1"},"99":{}})", kFresh, kFresh},
    };
    for (const Case& c : cases) {
        picojson::value stored;
        ASSERT_TRUE(playJson::parseText(c.stored, stored)) << c.stored;
        PuzzleInputs puzzle;
        puzzle.setQuestion(kQuestion, kAnswer);
        puzzle.setInputs(stored.get<picojson::object>());
        puzzle.repairInputs();
        EXPECT_EQ(puzzle.getInputs().size(), static_cast<size_t>(samplePuzzle::kBlankCount)) << c.stored;
        EXPECT_EQ(memberText(puzzle, 2), c.mass2) << c.stored;
        EXPECT_EQ(memberText(puzzle, 3), c.mass3) << c.stored;
        EXPECT_EQ(puzzle.getInputs().count("0"), 0u) << c.stored;
    }
}
