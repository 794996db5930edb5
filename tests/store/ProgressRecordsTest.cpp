#include "StoreTest.h"

#include <filesystem>

#include "store/TableQuestionInputs.h"
#include "store/TableQuestionResults.h"
#include "store/TableQuestions.h"

namespace {

class ProgressRecordsTest : public StoreTest {};

TEST_F(ProgressRecordsTest, ResultUpdateAddsTheRowOnceThenRewritesIt)
{
    StatementLog log;
    TableQuestionResults::update(3, 0, 1);
    TableQuestionResults::update(3, 75, 2);
    EXPECT_EQ(log.statements, (std::vector<std::string>{
                                  "select * from question_results where id = 3",
                                  "insert into question_results (id, time, status) values (3, 0, 1)",
                                  "select * from question_results where id = 3",
                                  "update question_results set time=75, status=2 where id = 3",
                              }));
    EXPECT_EQ(sql("SELECT * FROM question_results WHERE id = 3"), std::vector<std::string>{"3|75|2"});
}

TEST_F(ProgressRecordsTest, InputsUpdateAddsTheRowOnceThenRewritesIt)
{
    StatementLog log;
    TableQuestionInputs::update(3, "{}", "[]", "{\"1\":0}", 0);
    TableQuestionInputs::update(3, "{\"0\":1}", "[[1]]", "{\"1\":2}", 1);
    EXPECT_EQ(log.statements,
              (std::vector<std::string>{
                  "select * from question_inputs where id = 3",
                  "insert into question_inputs (id, inputs, histories, checks, history_point) values "
                  "(3, '{}', '[]', '{\"1\":0}', 0)",
                  "select * from question_inputs where id = 3",
                  "update question_inputs set inputs='{\"0\":1}', histories='[[1]]', checks='{\"1\":2}', "
                  "history_point=1 where id = 3",
              }));
    EXPECT_EQ(sql("SELECT * FROM question_inputs WHERE id = 3"),
              std::vector<std::string>{"3|{\"0\":1}|[[1]]|{\"1\":2}|1"});
}

TEST_F(ProgressRecordsTest, InputTextsAreKeptByteForByte)
{
    const std::string inputs = R"({"0":{"memo":["1"],"number":"it's"},"1":{"memo":[],"number":"''"}})";
    const std::string histories = R"([[{"newNumber":"\"'\\","oldNumber":[],"selectMass":"0"}]])";
    const std::string checks = "{\"1\":0,\"\xe6\x95\xb0\":\"'); drop table questions; --\"}";
    TableQuestionInputs::update(9, inputs, histories, checks, 12);
    TableQuestionInputs::update(2, inputs, histories, checks, 1);
    for (int id : {9, 2}) {
        RowMap row = TableQuestionInputs::findOneById(id);
        EXPECT_EQ(row["inputs"].asText(), inputs) << id;
        EXPECT_EQ(row["histories"].asText(), histories) << id;
        EXPECT_EQ(row["checks"].asText(), checks) << id;
    }
    EXPECT_EQ(sql("SELECT count(*) FROM questions"), std::vector<std::string>{"7"});
}

TEST_F(ProgressRecordsTest, ALongGameKeepsTheLogSmallAndEverySaveReadable)
{
    // Each save changes a 40 KB history; without copying the log into the database now and
    // then, it would grow by some pages per save for ever.
    std::string history(40000, 'h');
    for (int move = 0; move < 400; ++move) {
        history[static_cast<size_t>(move * 97) % history.size()] = static_cast<char>('a' + move % 26);
        TableQuestionResults::update(1, move, 1);
        TableQuestionInputs::update(1, "{}", history, "{}", move);
        ASSERT_EQ(TableQuestionInputs::findOneById(1)["histories"].asText(), history) << move;
    }
    std::error_code noLog;
    const auto logSize = std::filesystem::file_size(path + "-wal", noLog);
    EXPECT_LT(noLog ? 0 : logSize, 2u << 20);
    EXPECT_EQ(sql("SELECT time, history_point FROM question_results JOIN question_inputs USING (id)"
                  " WHERE id = 1"),
              std::vector<std::string>{"399|399"});
}

TEST_F(ProgressRecordsTest, FindOneByIdGivesEveryColumnOrNothing)
{
    RowMap inputs = TableQuestionInputs::findOneById(6);
    EXPECT_EQ(inputs.size(), 5u);
    EXPECT_EQ(inputs["id"].asInteger(), 6);
    EXPECT_EQ(inputs["inputs"].asTextForm(), "{\"6\":1}");
    EXPECT_EQ(inputs["histories"].asTextForm(), "[[]]");
    EXPECT_TRUE(inputs["checks"].isNull());
    EXPECT_EQ(inputs["checks"].asTextForm(), "null");
    EXPECT_EQ(inputs["history_point"].asInteger(), 1);

    RowMap result = TableQuestionResults::findOneById(5);
    EXPECT_EQ(result.size(), 3u);
    EXPECT_EQ(result["status"].asInteger(), 2);
    EXPECT_TRUE(result["time"].isNull());

    EXPECT_TRUE(TableQuestionInputs::findOneById(3).empty());
    EXPECT_TRUE(TableQuestionResults::findOneById(3).empty());
}

TEST_F(ProgressRecordsTest, DeleteRecordRemovesOnlyThatQuestionsRow)
{
    StatementLog log;
    TableQuestionResults::deleteRecord(2);
    TableQuestionInputs::deleteRecord(2);
    TableQuestionResults::deleteRecord(3);  // has none
    EXPECT_EQ(log.statements, (std::vector<std::string>{
                                  "delete from question_results where id = 2",
                                  "delete from question_inputs where id = 2",
                                  "delete from question_results where id = 3",
                              }));
    EXPECT_EQ(sql("SELECT id FROM question_results"), (std::vector<std::string>{"1", "5", "6"}));
    EXPECT_EQ(sql("SELECT id FROM question_inputs"), (std::vector<std::string>{"5", "6"}));
    EXPECT_EQ(sql("SELECT count(*) FROM questions"), std::vector<std::string>{"7"});
}

TEST_F(ProgressRecordsTest, DeleteAllWipesProgressButKeepsTheLists)
{
    TableQuestionResults::deleteAll();
    TableQuestionInputs::deleteAll();
    EXPECT_TRUE(sql("SELECT * FROM question_results").empty());
    EXPECT_TRUE(sql("SELECT * FROM question_inputs").empty());
    for (const char* key : {"beginner", "beginner_c", "basic", "basic_c"}) {
        EXPECT_EQ(TableQuestions::getCount(key)[1], 0) << key;
        for (RowMap row : TableQuestions::getQuestionResults(key)) {
            EXPECT_TRUE(row["status"].isNull()) << key;
        }
    }
    EXPECT_EQ(TableQuestions::getCount("beginner")[0], 4);
    EXPECT_EQ(TableQuestions::getCount("beginner_c")[0], 1);
}

}  // namespace
