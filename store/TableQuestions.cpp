#include "store/TableQuestions.h"

#include "store/record/Statement.h"
#include "store/storeDebugLines.h"
#include "store/withDatabase.h"

namespace {

std::string createdKey(const std::string& baseKey) { return baseKey + "_c"; }

// Every question the statement yields; the failure when it stopped on one.
Read<std::vector<QuestionListRow>> listRows(Statement& select)
{
    std::vector<QuestionListRow> rows;
    while (select.next()) {
        RowMap row = select.rowMap();
        rows.push_back({.id = static_cast<int>(row["id"].asInteger()),
                        .puzzleId = static_cast<int>(row["question_data_id"].asInteger()),
                        .time = row["time"].asInteger(),
                        .status = static_cast<int>(row["status"].asInteger())});
    }
    if (!select.outcome().ok()) {
        return select.outcome();
    }
    return rows;
}

// The joined row's columns as one line: "1|beginner|1|1|beginner|<question>|<answer>".
std::string debugLineOf(const Statement& row)
{
    std::string line;
    for (int column = 0; column < row.columnCount(); ++column) {
        line += (column == 0 ? "" : "|") + (row.isNull(column) ? std::string("null") : row.text(column));
    }
    return line;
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

Read<QuestionPuzzle> TableQuestions::getQuestion(int id)
{
    return withDatabase([&](DatabaseConnection& connection) -> Read<QuestionPuzzle> {
        // The columns of both rows, for the debug line; the puzzle's two are read by name.
        Statement select(connection,
                         "SELECT questions.id, questions.type, questions.question_data_id, questions_data.id,"
                         " questions_data.type, questions_data.question AS question, questions_data.answer AS answer"
                         " FROM questions LEFT OUTER JOIN questions_data"
                         " ON questions_data.id = questions.question_data_id WHERE questions.id = ?");
        select.bind({int64_t{id}});
        QuestionPuzzle puzzle;
        if (select.next()) {
            storeDebugLine(debugLineOf(select));
            RowMap row = select.rowMap();
            puzzle = {true, row["question"].asText(), row["answer"].asText()};
        }
        if (!select.outcome().ok()) {
            return select.outcome();
        }
        return puzzle;
    });
}

Read<QuestionCount> TableQuestions::getCount(const std::string& key)
{
    return withDatabase([&](DatabaseConnection& connection) -> Read<QuestionCount> {
        Statement count(connection,
                        "SELECT count(*) AS total, count(CASE WHEN question_results.status = 2 THEN 1 END) AS cleared"
                        " FROM questions LEFT OUTER JOIN question_results ON question_results.id = questions.id"
                        " WHERE questions.type = ?");
        count.bind({std::string_view(key)});
        if (!count.next()) {
            return count.outcome().ok() ? StoreOutcome::failed(StoreFailure::Failed, "no count") : count.outcome();
        }
        RowMap row = count.rowMap();
        return QuestionCount{static_cast<int>(row["total"].asInteger()), static_cast<int>(row["cleared"].asInteger())};
    });
}

Read<std::vector<QuestionListRow>> TableQuestions::getQuestionResults(const std::string& key)
{
    return withDatabase([&](DatabaseConnection& connection) {
        Statement select(connection,
                         "SELECT questions.id AS id, questions.question_data_id AS question_data_id,"
                         " question_results.time AS time,"
                         // Progress without a usable result is being played, as the play screen opens it.
                         " CASE WHEN question_results.status IN (1, 2) THEN question_results.status"
                         " WHEN question_inputs.id IS NOT NULL THEN 1 END AS status"
                         " FROM questions LEFT OUTER JOIN question_results ON question_results.id = questions.id"
                         " LEFT OUTER JOIN question_inputs ON question_inputs.id = questions.id"
                         " WHERE questions.type = ? ORDER BY questions.id");
        select.bind({std::string_view(key)});
        return listRows(select);
    });
}

StoreOutcome TableQuestions::addQuestion(int puzzleId, const std::string& baseKey)
{
    const std::string type = createdKey(baseKey);
    return withDatabase([&](DatabaseConnection& connection) {
        Statement insert(connection, "INSERT INTO questions (type, question_data_id) VALUES (?, ?)");
        insert.bind({std::string_view(type), int64_t{puzzleId}});
        insert.next();
        return insert.outcome();
    });
}

StoreOutcome TableQuestions::deleteQuestions(const std::string& baseKey)
{
    const std::string type = createdKey(baseKey);
    return withDatabase([&](DatabaseConnection& connection) {
        // The progress first, while the questions still say which rows are theirs.
        return connection.inOneTransaction([&] {
            for (const char* table : {"question_inputs", "question_results", "questions"}) {
                const std::string ofType =
                    std::string(table) == "questions" ? "type = ?" : "id IN (SELECT id FROM questions WHERE type = ?)";
                Statement remove(connection, std::string("DELETE FROM ") + table + " WHERE " + ofType);
                remove.bind({std::string_view(type)});
                remove.next();
                if (!remove.outcome().ok()) {
                    return remove.outcome();
                }
            }
            return StoreOutcome::done();
        });
    });
}
