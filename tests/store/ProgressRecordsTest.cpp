#include "StoreTest.h"

#include <algorithm>
#include <filesystem>
#include <iterator>

#include "store/TableQuestionInputs.h"
#include "store/TableQuestionResults.h"
#include "store/TableQuestions.h"
#include "store/progressReset.h"
#include "store/savedMove.h"

namespace {

class ProgressRecordsTest : public StoreTest {};

// A save is one statement with bound values that adds the row or rewrites it; the old row is
// not read first (it holds the whole history).
TEST_F(ProgressRecordsTest, ASaveAddsTheRowOnceThenRewritesItInOneStatement)
{
    StatementLog log;
    EXPECT_TRUE(TableQuestionResults::update(3, 0, 1).ok());
    EXPECT_TRUE(TableQuestionResults::update(3, 75, 2).ok());
    EXPECT_TRUE(TableQuestionInputs::update(3, "{}", "[]", "{\"1\":0}", 0).ok());
    EXPECT_TRUE(TableQuestionInputs::update(3, "{\"0\":1}", "[[1]]", "{\"1\":2}", 1).ok());
    const std::string results =
        "INSERT INTO question_results (id, time, status) VALUES (?, ?, ?)"
        " ON CONFLICT (id) DO UPDATE SET time = excluded.time, status = excluded.status";
    const std::string inputs =
        "INSERT INTO question_inputs (id, inputs, histories, checks, history_point) VALUES (?, ?, ?, ?, ?)"
        " ON CONFLICT (id) DO UPDATE SET inputs = excluded.inputs, histories = excluded.histories,"
        " checks = excluded.checks, history_point = excluded.history_point";
    std::vector<std::string> writes;
    std::copy_if(log.statements.begin(), log.statements.end(), std::back_inserter(writes),
                 [](const std::string& statement) { return statement.rfind("PRAGMA", 0) != 0; });
    EXPECT_EQ(writes, (std::vector<std::string>{results, results, inputs, inputs}));
    EXPECT_EQ(sql("SELECT * FROM question_results WHERE id = 3"), std::vector<std::string>{"3|75|2"});
    EXPECT_EQ(sql("SELECT * FROM question_inputs WHERE id = 3"),
              std::vector<std::string>{"3|{\"0\":1}|[[1]]|{\"1\":2}|1"});
    EXPECT_EQ(sql("SELECT typeof(time), typeof(status), typeof(history_point) FROM question_results"
                  " JOIN question_inputs USING (id) WHERE id = 3"),
              std::vector<std::string>{"integer|integer|integer"});
}

// A move's save writes both records in one transaction: one commit to sync, and never half
// stored.
TEST_F(ProgressRecordsTest, AMoveIsSavedWhole)
{
    const std::string inputs = R"({"0":1})";
    const std::string histories = "[[1]]";
    const std::string checks = R"({"1":2})";
    {
        StatementLog log;
        EXPECT_TRUE(saveMove({.id = 3,
                              .time = 75,
                              .status = 1,
                              .inputs = inputs,
                              .histories = histories,
                              .checks = checks,
                              .historyPoint = 1})
                        .ok());
        std::vector<std::string> statements;
        for (const std::string& statement : log.statements) {
            if (statement.rfind("PRAGMA", 0) != 0) {
                statements.push_back(statement.substr(0, statement.find(" (")));
            }
        }
        EXPECT_EQ(statements, (std::vector<std::string>{"BEGIN IMMEDIATE", "INSERT INTO question_results",
                                                        "INSERT INTO question_inputs", "COMMIT"}));
    }
    EXPECT_EQ(sql("SELECT * FROM question_results JOIN question_inputs USING (id) WHERE id = 3"),
              std::vector<std::string>{"3|75|1|{\"0\":1}|[[1]]|{\"1\":2}|1"});

    // The progress refused after the result was written: the result is not kept either.
    sql("CREATE TRIGGER refuse BEFORE UPDATE ON question_inputs BEGIN SELECT RAISE(ABORT, 'refused'); END");
    testing::internal::CaptureStderr();
    const StoreOutcome refused =
        saveMove({.id = 2, .time = 99, .status = 2, .inputs = inputs, .histories = histories, .checks = checks});
    testing::internal::GetCapturedStderr();
    EXPECT_FALSE(refused.ok());
    EXPECT_EQ(sql("SELECT * FROM question_results WHERE id = 2"), std::vector<std::string>{"2|30|1"});
    EXPECT_EQ(sql("SELECT inputs FROM question_inputs WHERE id = 2"), std::vector<std::string>{"{\"2\":1}"});
}

TEST_F(ProgressRecordsTest, InputTextsAreKeptByteForByte)
{
    const std::string inputs = R"({"0":{"memo":["1"],"number":"it's"},"1":{"memo":[],"number":"''"}})";
    const std::string histories = R"([[{"newNumber":"\"'\\","oldNumber":[],"selectMass":"0"}]])";
    const std::string checks = "{\"1\":0,\"\xe6\x95\xb0\":\"'); drop table questions; --\"}";
    EXPECT_TRUE(TableQuestionInputs::update(9, inputs, histories, checks, 12).ok());
    EXPECT_TRUE(TableQuestionInputs::update(2, inputs, histories, checks, 1).ok());
    for (int id : {9, 2}) {
        EXPECT_EQ(TableQuestionInputs::findOneById(id).value(),
                  (QuestionProgress{true, inputs, histories, checks, id == 9 ? 12 : 1}))
            << id;
    }
    EXPECT_EQ(sql("SELECT count(*) FROM questions"), std::vector<std::string>{"7"});
}

TEST_F(ProgressRecordsTest, ALongGameKeepsTheLogSmallAndEverySaveReadable)
{
    // Each save changes a 40 KB history; without copying the log into the database now and
    // then, it would grow by some pages per save for ever. It starts over after a copy, so it
    // stays below the copying size and one save.
    std::string history(40000, 'h');
    for (int move = 0; move < 400; ++move) {
        history[static_cast<size_t>(move * 97) % history.size()] = static_cast<char>('a' + move % 26);
        EXPECT_TRUE(saveMove({.id = 1,
                              .time = move,
                              .status = 1,
                              .inputs = "{}",
                              .histories = history,
                              .checks = "{}",
                              .historyPoint = move})
                        .ok());
        ASSERT_EQ(TableQuestionInputs::findOneById(1).value().histories, history) << move;
    }
    std::error_code noLog;
    const auto logSize = std::filesystem::file_size(path + "-wal", noLog);
    EXPECT_LT(noLog ? 0 : logSize, 5u << 20);
    EXPECT_EQ(sql("SELECT time, history_point FROM question_results JOIN question_inputs USING (id)"
                  " WHERE id = 1"),
              std::vector<std::string>{"399|399"});
}

TEST_F(ProgressRecordsTest, FindOneByIdGivesEveryColumnOrNothing)
{
    // A null text is the word "null", which no saved play reads as; a null time is 0.
    EXPECT_EQ(TableQuestionInputs::findOneById(6).value(), (QuestionProgress{true, "{\"6\":1}", "[[]]", "null", 1}));
    EXPECT_EQ(TableQuestionResults::findOneById(5).value(), (QuestionResult{true, 0, 2}));
    EXPECT_EQ(TableQuestionResults::findOneById(2).value(), (QuestionResult{true, 30, 1}));

    EXPECT_EQ(TableQuestionInputs::findOneById(3).value(), QuestionProgress{});
    EXPECT_EQ(TableQuestionResults::findOneById(3).value(), QuestionResult{});
}

TEST_F(ProgressRecordsTest, DeleteRecordRemovesOnlyThatQuestionsRow)
{
    EXPECT_TRUE(TableQuestionResults::deleteRecord(2).ok());
    EXPECT_TRUE(TableQuestionInputs::deleteRecord(2).ok());
    EXPECT_TRUE(TableQuestionResults::deleteRecord(3).ok());  // has none
    EXPECT_EQ(sql("SELECT id FROM question_results"), (std::vector<std::string>{"1", "5", "6"}));
    EXPECT_EQ(sql("SELECT id FROM question_inputs"), (std::vector<std::string>{"5", "6"}));
    EXPECT_EQ(sql("SELECT count(*) FROM questions"), std::vector<std::string>{"7"});
}

TEST_F(ProgressRecordsTest, DeleteAllWipesProgressButKeepsTheLists)
{
    EXPECT_TRUE(TableQuestionResults::deleteAll().ok());
    EXPECT_TRUE(TableQuestionInputs::deleteAll().ok());
    EXPECT_TRUE(sql("SELECT * FROM question_results").empty());
    EXPECT_TRUE(sql("SELECT * FROM question_inputs").empty());
    for (const char* key : {"beginner", "beginner_c", "basic", "basic_c"}) {
        EXPECT_EQ(TableQuestions::getCount(key).value().cleared, 0) << key;
        for (const QuestionListRow& row : TableQuestions::getQuestionResults(key).value()) {
            EXPECT_EQ(row.status, 0) << key;
        }
    }
    EXPECT_EQ(TableQuestions::getCount("beginner").value().total, 4);
    EXPECT_EQ(TableQuestions::getCount("beginner_c").value().total, 1);
}

// A delete that fails halfway (a trigger stands in for a kill between the two tables) undoes the
// first one too: a reset is never half made.
TEST_F(ProgressRecordsTest, ResetsAreWholeOrNothing)
{
    EXPECT_TRUE(resetProgress(2).ok());
    EXPECT_EQ(sql("SELECT id FROM question_results"), (std::vector<std::string>{"1", "5", "6"}));
    EXPECT_EQ(sql("SELECT id FROM question_inputs"), (std::vector<std::string>{"5", "6"}));

    sql("CREATE TRIGGER refuse BEFORE DELETE ON question_inputs BEGIN SELECT RAISE(ABORT, 'refused'); END");
    EXPECT_FALSE(resetAllProgress().ok());
    EXPECT_FALSE(resetProgress(5).ok());
    EXPECT_EQ(sql("SELECT id FROM question_results"), (std::vector<std::string>{"1", "5", "6"}));
    sql("DROP TRIGGER refuse");
    EXPECT_TRUE(resetAllProgress().ok());
    EXPECT_TRUE(sql("SELECT id FROM question_results UNION ALL SELECT id FROM question_inputs").empty());
}

}  // namespace
