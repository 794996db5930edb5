#include "StoreTest.h"

#include <algorithm>

#include "store/TableQuestions.h"
#include "store/storeDebugLines.h"

namespace {

class TableQuestionsTest : public StoreTest {};

std::vector<int> ids(const std::vector<QuestionListRow>& rows)
{
    std::vector<int> result;
    for (const QuestionListRow& row : rows) {
        result.push_back(row.id);
    }
    return result;
}

TEST_F(TableQuestionsTest, GetQuestionGivesTheStringsOfItsPuzzle)
{
    struct Case {
        int id;
        QuestionPuzzle expected;
    };
    const Case cases[] = {
        {1, {true, puzzleText('1'), puzzleText('2')}},
        {5, {true, puzzleText('3'), puzzleText('4')}},
        {7, {true, "", ""}},  // its puzzle is missing
        {42, {}},             // no such question
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        testing::internal::CaptureStdout();
        EXPECT_EQ(TableQuestions::getQuestion(c.id).value(), c.expected);
        testing::internal::GetCapturedStdout();
    }
}

// The joined row holds the answer: it is printed only when debug lines are asked for.
TEST_F(TableQuestionsTest, TheRowIsPrintedOnlyWithDebugLinesOn)
{
    for (const bool on : {false, true}) {
        setStoreDebugLines(on);
        testing::internal::CaptureStdout();
        EXPECT_TRUE(TableQuestions::getQuestion(1).ok());
        EXPECT_TRUE(TableQuestions::getQuestion(7).ok());
        EXPECT_EQ(testing::internal::GetCapturedStdout(), on ? "1|beginner|1|1|beginner|" + puzzleText('1') + "|" +
                                                                   puzzleText('2') +
                                                                   "\r\n7|beginner|99|null|null|null|null\r\n"
                                                             : "");
    }
    setStoreDebugLines(false);
}

TEST_F(TableQuestionsTest, GetCountCountsTheKeysQuestionsAndTheClearedOnes)
{
    struct Case {
        std::string key;
        QuestionCount expected;
    };
    const Case cases[] = {
        {"beginner", {4, 1}},  // one cleared, one started, two never played
        {"beginner_c", {1, 1}},
        {"basic", {1, 0}},
        {"basic_c", {1, 0}},
        {"advanced", {0, 0}},
        {"", {0, 0}},
        // A quote in a key stays inside its literal.
        {"x' OR '1'='1", {0, 0}},
        {"beginner' --", {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(TableQuestions::getCount(c.key).value(), c.expected);
    }
}

TEST_F(TableQuestionsTest, GetQuestionResultsListsTheKeysQuestionsInIdOrderWithResults)
{
    std::vector<QuestionListRow> rows = TableQuestions::getQuestionResults("beginner").value();
    ASSERT_EQ(ids(rows), (std::vector<int>{1, 2, 3, 7}));
    EXPECT_EQ(rows[0], (QuestionListRow{.id = 1, .puzzleId = 1, .time = 100, .status = 2}));
    EXPECT_EQ(rows[1].status, 1);
    EXPECT_EQ(rows[2], (QuestionListRow{.id = 3, .puzzleId = 1}));  // never played

    // A result without a time is cleared in no time.
    rows = TableQuestions::getQuestionResults("beginner_c").value();
    ASSERT_EQ(ids(rows), std::vector<int>{5});
    EXPECT_EQ(rows[0].status, 2);
    EXPECT_EQ(rows[0].time, 0);

    EXPECT_TRUE(TableQuestions::getQuestionResults("advanced").value().empty());

    // Progress whose result is lost or unusable is listed as being played.
    sql("DELETE FROM question_results WHERE id = 2; UPDATE question_results SET status = 'x' WHERE id = 6;"
        "INSERT INTO question_inputs VALUES (4, '{}', '[]', '{}', 0); INSERT INTO question_results VALUES (4, 3, -1)");
    for (const char* key : {"beginner", "basic", "basic_c"}) {
        rows = TableQuestions::getQuestionResults(key).value();
        const auto played =
            std::find_if(rows.begin(), rows.end(), [](const QuestionListRow& row) { return row.id != 1; });
        ASSERT_NE(played, rows.end()) << key;
        EXPECT_EQ(played->status, 1) << key;
    }
}

TEST_F(TableQuestionsTest, AddQuestionAppendsToThePlayersOwnList)
{
    EXPECT_TRUE(TableQuestions::addQuestion(7, "beginner").ok());
    EXPECT_EQ(sql("SELECT * FROM questions WHERE id = 8"), std::vector<std::string>{"8|beginner_c|7"});
    EXPECT_EQ(TableQuestions::getCount("beginner_c").value(), (QuestionCount{2, 1}));
    EXPECT_EQ(TableQuestions::getCount("beginner").value(), (QuestionCount{4, 1}));
    EXPECT_EQ(ids(TableQuestions::getQuestionResults("beginner_c").value()), (std::vector<int>{5, 8}));

    // A category whose pool is empty hands over puzzle 0: the question is still added.
    EXPECT_TRUE(TableQuestions::addQuestion(0, "advanced").ok());
    EXPECT_EQ(sql("SELECT * FROM questions WHERE id = 9"), std::vector<std::string>{"9|advanced_c|0"});
}

TEST_F(TableQuestionsTest, DeleteQuestionsRemovesOneCategorysOwnQuestionsWithTheirProgress)
{
    EXPECT_TRUE(TableQuestions::addQuestion(1, "beginner").ok());  // 8
    EXPECT_TRUE(TableQuestions::addQuestion(2, "beginner").ok());  // 9
    EXPECT_TRUE(TableQuestions::deleteQuestions("beginner").ok());
    EXPECT_EQ(sql("SELECT id FROM questions"), (std::vector<std::string>{"1", "2", "3", "4", "6", "7"}));
    EXPECT_EQ(sql("SELECT id FROM question_inputs"), (std::vector<std::string>{"2", "6"}));
    EXPECT_EQ(sql("SELECT id FROM question_results"), (std::vector<std::string>{"1", "2", "6"}));

    // A new question may take a deleted id again; it starts without progress.
    EXPECT_TRUE(TableQuestions::addQuestion(1, "beginner").ok());
    EXPECT_EQ(TableQuestions::getCount("beginner_c").value(), (QuestionCount{1, 0}));
}

TEST_F(TableQuestionsTest, DeleteQuestionsOfASingleOrNoQuestion)
{
    EXPECT_TRUE(TableQuestions::deleteQuestions("basic").ok());
    EXPECT_TRUE(TableQuestions::deleteQuestions("expert").ok());
    EXPECT_EQ(sql("SELECT id FROM questions WHERE type LIKE '%\\_c' ESCAPE '\\'"), std::vector<std::string>{"5"});
    EXPECT_EQ(sql("SELECT id FROM question_results"), (std::vector<std::string>{"1", "2", "5"}));
}

}  // namespace
