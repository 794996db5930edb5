#include "StoreTest.h"

#include "store/TableQuestions.h"

namespace {

using Question = std::map<std::string, std::string>;

class TableQuestionsTest : public StoreTest {};

std::vector<int64_t> ids(const std::vector<RowMap>& rows)
{
    std::vector<int64_t> result;
    for (RowMap row : rows) {
        result.push_back(row["id"].asInteger());
    }
    return result;
}

TEST_F(TableQuestionsTest, GetQuestionGivesTheStringsOfItsPuzzle)
{
    struct Case {
        int id;
        Question expected;
    };
    const Case cases[] = {
        {1, {{"question", puzzleText('1')}, {"answer", puzzleText('2')}}},
        {5, {{"question", puzzleText('3')}, {"answer", puzzleText('4')}}},
        {7, {{"question", ""}, {"answer", ""}}},  // its puzzle is missing
        {42, {}},                                 // no such question
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        testing::internal::CaptureStdout();
        EXPECT_EQ(TableQuestions::getQuestion(c.id), c.expected);
        testing::internal::GetCapturedStdout();
    }
}

TEST_F(TableQuestionsTest, GetQuestionTracesTheJoinedRow)
{
    testing::internal::CaptureStdout();
    TableQuestions::getQuestion(7);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "7|beginner|99|null|null|null|null\r\n");
}

TEST_F(TableQuestionsTest, GetCountCountsTheKeysQuestionsAndTheClearedOnes)
{
    struct Case {
        std::string key;
        std::vector<int> expected;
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
        EXPECT_EQ(TableQuestions::getCount(c.key), c.expected);
    }
}

TEST_F(TableQuestionsTest, GetCountRunsTheJoinOfQuestionsAndResults)
{
    StatementLog log;
    TableQuestions::getCount("basic");
    EXPECT_EQ(log.statements, std::vector<std::string>{
                                  "SELECT * FROM questions LEFT OUTER JOIN question_results ON question_results.id = "
                                  "questions.id WHERE questions.type = 'basic'"});
}

TEST_F(TableQuestionsTest, GetQuestionResultsListsTheKeysQuestionsInIdOrderWithResults)
{
    std::vector<RowMap> rows = TableQuestions::getQuestionResults("beginner");
    ASSERT_EQ(ids(rows), (std::vector<int64_t>{1, 2, 3, 7}));
    for (const RowMap& row : rows) {
        EXPECT_EQ(row.size(), 6u);
    }
    EXPECT_EQ(rows[0]["type"].asText(), "beginner");
    EXPECT_EQ(rows[0]["question_data_id"].asInteger(), 1);
    EXPECT_EQ(rows[0]["result_id"].asInteger(), 1);
    EXPECT_EQ(rows[0]["time"].asInteger(), 100);
    EXPECT_EQ(rows[0]["status"].asInteger(), 2);
    EXPECT_EQ(rows[1]["status"].asInteger(), 1);
    for (const char* column : {"result_id", "time", "status"}) {
        EXPECT_TRUE(rows[2][column].isNull()) << column;
        EXPECT_EQ(rows[2][column].asInteger(), 0) << column;
    }

    rows = TableQuestions::getQuestionResults("beginner_c");
    ASSERT_EQ(ids(rows), std::vector<int64_t>{5});
    EXPECT_EQ(rows[0]["status"].asInteger(), 2);
    EXPECT_TRUE(rows[0]["time"].isNull());
    EXPECT_EQ(rows[0]["time"].asInteger(), 0);

    EXPECT_TRUE(TableQuestions::getQuestionResults("advanced").empty());
}

TEST_F(TableQuestionsTest, AddQuestionAppendsToThePlayersOwnList)
{
    StatementLog log;
    TableQuestions::addQuestion(7, "beginner");
    EXPECT_EQ(log.statements, std::vector<std::string>{
                                  "insert into questions (id, type, question_data_id) values (null, 'beginner_c', 7)"});
    EXPECT_EQ(sql("SELECT * FROM questions WHERE id = 8"), std::vector<std::string>{"8|beginner_c|7"});
    EXPECT_EQ(TableQuestions::getCount("beginner_c"), (std::vector<int>{2, 1}));
    EXPECT_EQ(TableQuestions::getCount("beginner"), (std::vector<int>{4, 1}));
    EXPECT_EQ(ids(TableQuestions::getQuestionResults("beginner_c")), (std::vector<int64_t>{5, 8}));

    // A category whose pool is empty hands over puzzle 0: the question is still added.
    TableQuestions::addQuestion(0, "advanced");
    EXPECT_EQ(sql("SELECT * FROM questions WHERE id = 9"), std::vector<std::string>{"9|advanced_c|0"});
}

TEST_F(TableQuestionsTest, DeleteQuestionsRemovesOneCategorysOwnQuestionsWithTheirProgress)
{
    TableQuestions::addQuestion(1, "beginner");  // 8
    TableQuestions::addQuestion(2, "beginner");  // 9
    StatementLog log;
    TableQuestions::deleteQuestions("beginner");
    EXPECT_EQ(log.statements, (std::vector<std::string>{
                                  "select * from questions where type = 'beginner_c'",
                                  "delete from questions where id in (5,8,9)",
                                  "delete from question_inputs where id in (5,8,9)",
                                  "delete from question_results where id in (5,8,9)",
                              }));
    EXPECT_EQ(sql("SELECT id FROM questions"), (std::vector<std::string>{"1", "2", "3", "4", "6", "7"}));
    EXPECT_EQ(sql("SELECT id FROM question_inputs"), (std::vector<std::string>{"2", "6"}));
    EXPECT_EQ(sql("SELECT id FROM question_results"), (std::vector<std::string>{"1", "2", "6"}));

    // A new question may take a deleted id again; it starts without progress.
    TableQuestions::addQuestion(1, "beginner");
    EXPECT_EQ(TableQuestions::getCount("beginner_c"), (std::vector<int>{1, 0}));
}

TEST_F(TableQuestionsTest, DeleteQuestionsOfASingleOrNoQuestion)
{
    StatementLog log;
    TableQuestions::deleteQuestions("basic");
    TableQuestions::deleteQuestions("expert");
    EXPECT_EQ(log.statements, (std::vector<std::string>{
                                  "select * from questions where type = 'basic_c'",
                                  "delete from questions where id in (6)",
                                  "delete from question_inputs where id in (6)",
                                  "delete from question_results where id in (6)",
                                  "select * from questions where type = 'expert_c'",
                              }));
}

}  // namespace
