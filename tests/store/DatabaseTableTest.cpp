#include <gtest/gtest.h>

#include <filesystem>

#include "TestDatabase.h"
#include "store/TableQuestionInputs.h"
#include "store/TableQuestionResults.h"
#include "store/TableQuestions.h"
#include "store/TableQuestionsData.h"
#include "store/record/DatabaseTable.h"

namespace {

const ColumnDefinitions& noteColumns()
{
    static const ColumnDefinitions columns = {
        keyColumn(),
        {"body", ColumnType::Text, 0},
        {"count", ColumnType::Integer, NotNull},
    };
    return columns;
}

class DatabaseTableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        sqlRows(path, "CREATE TABLE notes (id INTEGER PRIMARY KEY, body TEXT, count INTEGER NOT NULL)");
        ASSERT_TRUE(connection.open(path)) << connection.errorMessage();
    }

    TemporaryDirectory directory;
    std::string path = directory.path() + "notes.db";
    DatabaseConnection connection;
    DatabaseTable notes{connection, "notes", noteColumns()};
};

TEST_F(DatabaseTableTest, RunsTheExactStatementsOfEachOperation)
{
    StatementLog log;
    DatabaseRow row = notes.newRow();
    row.setText("body", "a");
    row.setInteger("count", 3);
    notes.add(row);
    row.setInteger("id", 1);
    notes.update(row);
    notes.findById(1);
    notes.open("");
    notes.open("count = 3");
    notes.deleteWhere("id = 1");
    EXPECT_EQ(log.statements, (std::vector<std::string>{
                                  "insert into notes (id, body, count) values (null, 'a', 3)",
                                  "update notes set body='a', count=3 where id = 1",
                                  "select * from notes where id = 1",
                                  "select * from notes",
                                  "select * from notes where count = 3",
                                  "delete from notes where id = 1",
                              }));
}

TEST_F(DatabaseTableTest, TextRoundTripsByteForByte)
{
    const std::string texts[] = {"it's",
                                 "''",
                                 "{\"a\":\"x'y\"}",
                                 "back\\slash",
                                 "line\nbreak",
                                 "\xe6\x95\xb0\xe7\x8b\xac",
                                 ";' drop table notes; --"};
    for (const std::string& text : texts) {
        DatabaseRow row = notes.newRow();
        row.setText("body", text);
        row.setInteger("count", 1);
        ASSERT_TRUE(notes.add(row)) << text;
    }
    ASSERT_TRUE(notes.open(""));
    ASSERT_EQ(notes.rowCount(), std::size(texts));
    for (int i = 0; i < notes.rowCount(); ++i) {
        EXPECT_EQ(notes.rowAt(i)->value("body").asText(), texts[i]);
    }
}

TEST_F(DatabaseTableTest, ResultColumnsGoToTheListByPosition)
{
    sqlRows(path, "INSERT INTO notes VALUES (1, NULL, 5)");
    ASSERT_TRUE(notes.execute("SELECT id, count, body, 'extra' FROM notes"));
    const DatabaseRow* row = notes.rowAt(0);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->text(), "1|5|null");  // names do not matter; 'extra' has no entry

    ASSERT_TRUE(notes.execute("SELECT id FROM notes"));
    EXPECT_EQ(notes.rowAt(0)->text(), "1|null|null");
    EXPECT_EQ(notes.rowAt(-1), nullptr);
    EXPECT_EQ(notes.rowAt(1), nullptr);
}

TEST_F(DatabaseTableTest, NullColumnReadsAsNullEmptyAndZero)
{
    sqlRows(path, "INSERT INTO notes VALUES (4, NULL, 0)");
    const DatabaseRow* row = notes.findById(4);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->value("body").isNull());
    EXPECT_EQ(row->value("body").asTextForm(), "null");
    EXPECT_EQ(row->value("body").asText(), "");
    EXPECT_EQ(row->value("body").asInteger(), 0);
    EXPECT_EQ(notes.findById(5), nullptr);
}

TEST_F(DatabaseTableTest, TraceWritesTheRowTextAsOneLine)
{
    sqlRows(path, "INSERT INTO notes VALUES (2, 'x|y', 9)");
    testing::internal::CaptureStdout();
    notes.findById(2)->trace();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "2|x|y|9\r\n");
}

TEST_F(DatabaseTableTest, FailedStatementLeavesNoRowsAndKeepsTheMessage)
{
    sqlRows(path, "INSERT INTO notes VALUES (1, 'a', 1)");
    ASSERT_TRUE(notes.open(""));
    ASSERT_EQ(notes.rowCount(), 1);

    testing::internal::CaptureStderr();
    EXPECT_FALSE(notes.execute("select * from missing_table"));
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(notes.rowCount(), 0);
    EXPECT_NE(connection.errorMessage().find("missing_table"), std::string::npos);

    DatabaseRow duplicate = notes.newRow();
    duplicate.setInteger("id", 1);
    duplicate.setInteger("count", 2);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(notes.add(duplicate));
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(sqlRows(path, "SELECT * FROM notes"), std::vector<std::string>{"1|a|1"});
}

TEST(DatabaseConnection, OpeningAMissingFileFailsWithoutCreatingIt)
{
    TemporaryDirectory directory;
    const std::string path = directory.path() + "missing.db";
    DatabaseConnection connection;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(connection.open(path));
    testing::internal::GetCapturedStderr();
    EXPECT_FALSE(connection.errorMessage().empty());
    EXPECT_FALSE(std::filesystem::exists(path));

    DatabaseTable table(connection, "notes", noteColumns());
    EXPECT_FALSE(table.open(""));
    EXPECT_EQ(table.rowCount(), 0);
}

// Rows reach the game by column position, so each table's column list must be the shipped
// file's columns in order.
TEST(GameSchema, ColumnListsMatchTheShippedDatabase)
{
    struct Case {
        std::string table;
        const ColumnDefinitions& columns;
        std::string text;
    };
    const Case cases[] = {
        {TableQuestions::table(), TableQuestions::field(),
         "id INTEGER PRIMARY KEY, type TEXT NOT NULL, question_data_id INTEGER NOT NULL"},
        {TableQuestionsData::table(), TableQuestionsData::field(),
         "id INTEGER PRIMARY KEY, type TEXT NOT NULL, question TEXT NOT NULL, answer TEXT NOT NULL"},
        {TableQuestionInputs::table(), TableQuestionInputs::field(),
         "id INTEGER PRIMARY KEY, inputs TEXT, histories TEXT, checks TEXT, history_point INTEGER"},
        {TableQuestionResults::table(), TableQuestionResults::field(),
         "id INTEGER PRIMARY KEY, time INTEGER, status INTEGER NOT NULL"},
    };
    sqlite3* shipped = nullptr;
    ASSERT_EQ(sqlite3_open_v2("file:" NP_RESOURCES_DIR "/gamedata.db?immutable=1", &shipped,
                              SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr),
              SQLITE_OK);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        EXPECT_EQ(columnDefinitionsText(c.columns), c.text);
        std::string shippedText;
        sqlite3_stmt* info = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(shipped, ("PRAGMA table_info(" + c.table + ")").c_str(), -1, &info, nullptr),
                  SQLITE_OK);
        while (sqlite3_step(info) == SQLITE_ROW) {
            shippedText += std::string(shippedText.empty() ? "" : ", ") +
                           reinterpret_cast<const char*>(sqlite3_column_text(info, 1)) + " " +
                           reinterpret_cast<const char*>(sqlite3_column_text(info, 2)) +
                           (sqlite3_column_int(info, 5) ? " PRIMARY KEY" : "") +
                           (sqlite3_column_int(info, 3) ? " NOT NULL" : "");
        }
        sqlite3_finalize(info);
        EXPECT_EQ(shippedText, c.text);
    }
    sqlite3_close(shipped);
}

}  // namespace
