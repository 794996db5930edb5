#include "store/TableQuestions.h"

#include "store/TableQuestionInputs.h"
#include "store/TableQuestionResults.h"
#include "store/record/DatabaseTable.h"
#include "store/record/sqlText.h"
#include "store/withDatabase.h"

namespace {

// A question joined with its puzzle: the columns of "questions", then of "questions_data".
const ColumnDefinitions& questionWithPuzzleColumns()
{
    static const ColumnDefinitions columns = {
        keyColumn(),
        {"type", ColumnType::Text, NotNull},
        {"question_data_id", ColumnType::Integer, NotNull},
        {"id", ColumnType::Integer, 0},
        {"type", ColumnType::Text, 0},
        {"question", ColumnType::Text, 0},
        {"answer", ColumnType::Text, 0},
    };
    return columns;
}

// A question joined with its result; the result's id is read as "result_id", so that "id"
// is always the question's.
const ColumnDefinitions& questionWithResultColumns()
{
    static const ColumnDefinitions columns = {
        keyColumn(),
        {"type", ColumnType::Text, NotNull},
        {"question_data_id", ColumnType::Integer, NotNull},
        {"result_id", ColumnType::Integer, 0},
        {"time", ColumnType::Integer, 0},
        {"status", ColumnType::Integer, 0},
    };
    return columns;
}

std::string createdKey(const std::string& baseKey) { return baseKey + "_c"; }

// Every question of the key with its result, in the order SQLite walks the questions.
void selectQuestionsWithResults(DatabaseTable& questions, const std::string& key)
{
    const std::string name = questions.name();
    questions.execute("SELECT * FROM " + name + " LEFT OUTER JOIN question_results ON question_results.id = " + name +
                      ".id" + " WHERE " + name + ".type = " + sqlQuoted(key));
}

}  // namespace

std::string TableQuestions::table() { return "questions"; }

const ColumnDefinitions& TableQuestions::field()
{
    static const ColumnDefinitions columns = {
        keyColumn(),
        {"type", ColumnType::Text, NotNull},
        {"question_data_id", ColumnType::Integer, NotNull},
    };
    return columns;
}

std::map<std::string, std::string> TableQuestions::getQuestion(int id)
{
    std::map<std::string, std::string> question;
    withDatabase([&](DatabaseConnection& connection) {
        DatabaseTable questions(connection, table(), questionWithPuzzleColumns());
        const std::string name = table();
        questions.execute("SELECT * FROM " + name + " LEFT OUTER JOIN questions_data ON questions_data.id = " + name +
                          ".question_data_id WHERE " + name + ".id = " + std::to_string(id));
        if (const DatabaseRow* row = questions.rowAt(0)) {
            row->trace();
            question["question"] = row->value("question").asText();
            question["answer"] = row->value("answer").asText();
        }
    });
    return question;
}

std::vector<int> TableQuestions::getCount(const std::string& key)
{
    int total = 0;
    int cleared = 0;
    withDatabase([&](DatabaseConnection& connection) {
        DatabaseTable questions(connection, table(), questionWithResultColumns());
        selectQuestionsWithResults(questions, key);
        for (int i = 0; i < questions.rowCount(); ++i) {
            if (const DatabaseRow* row = questions.rowAt(i)) {
                ++total;
                if (row->value("status").asInteger() == 2) {
                    ++cleared;
                }
            }
        }
    });
    return {total, cleared};
}

std::vector<RowMap> TableQuestions::getQuestionResults(const std::string& key)
{
    std::vector<RowMap> results;
    withDatabase([&](DatabaseConnection& connection) {
        DatabaseTable questions(connection, table(), questionWithResultColumns());
        selectQuestionsWithResults(questions, key);
        for (int i = 0; i < questions.rowCount(); ++i) {
            results.push_back(questions.rowAt(i)->toRowMap());
        }
    });
    return results;
}

void TableQuestions::addQuestion(int puzzleId, const std::string& baseKey)
{
    withDatabase([&](DatabaseConnection& connection) {
        DatabaseTable questions(connection, table(), field());
        DatabaseRow row = questions.newRow();
        row.setText("type", createdKey(baseKey));
        row.setInteger("question_data_id", puzzleId);
        questions.add(row);
    });
}

void TableQuestions::deleteQuestions(const std::string& baseKey)
{
    withDatabase([&](DatabaseConnection& connection) {
        DatabaseTable questions(connection, table(), field());
        questions.open("type = " + sqlQuoted(createdKey(baseKey)));
        std::string ids;
        for (int i = 0; i < questions.rowCount(); ++i) {
            ids += (i == 0 ? "" : ",") + std::to_string(questions.rowAt(i)->value("id").asInteger());
        }
        if (ids.empty()) {
            return;
        }
        // One statement per table, each committed by itself, the questions first.
        const std::string condition = "id in (" + ids + ")";
        questions.deleteWhere(condition);
        DatabaseTable(connection, TableQuestionInputs::table(), TableQuestionInputs::field()).deleteWhere(condition);
        DatabaseTable(connection, TableQuestionResults::table(), TableQuestionResults::field()).deleteWhere(condition);
    });
}
