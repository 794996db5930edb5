#include "store/damagedProgress.h"

#include "durable/replaceFile.h"
#include "store/DatabaseExtra.h"
#include "store/TableQuestionInputs.h"
#include "store/TableQuestionResults.h"
#include "store/nameAside.h"
#include "store/progressReset.h"
#include "store/record/Statement.h"
#include "store/withDatabase.h"

namespace {

// "table.column: value" for every column of the question's row in the table, as stored.
Read<std::string> rowLines(DatabaseConnection& connection, const std::string& table, int questionId)
{
    Statement select(connection, "SELECT * FROM " + table + " WHERE id = ?");
    select.bind({int64_t{questionId}});
    std::string lines;
    while (select.next()) {
        for (int column = 0; column < select.columnCount(); ++column) {
            lines += table + "." + select.columnName(column) + ": " +
                     (select.isNull(column) ? std::string("NULL") : select.text(column)) + "\n";
        }
    }
    if (!select.outcome().ok()) {
        return select.outcome();
    }
    return lines;
}

Read<std::string> storedRows(int questionId)
{
    return withDatabase([&](DatabaseConnection& connection) -> Read<std::string> {
        std::string text;
        for (const std::string& table : {TableQuestionInputs::table(), TableQuestionResults::table()}) {
            Read<std::string> lines = rowLines(connection, table, questionId);
            if (!lines.ok()) {
                return lines.outcome();
            }
            text += std::move(lines).value();
        }
        return text;
    });
}

}  // namespace

Read<std::string> setAsideProgress(int questionId)
{
    Read<std::string> rows = storedRows(questionId);
    if (!rows.ok()) {
        return rows.outcome();
    }
    const std::string path =
        freeNameAside(DatabaseExtra::getDbPath() + ".question-" + std::to_string(questionId) + ".damaged");
    if (!durable::replaceFile(path, "The saved progress of question " + std::to_string(questionId) +
                                        ", as it was stored when it could not be read:\n" + rows.value())) {
        return StoreOutcome::failed(StoreFailure::Failed, "cannot write " + path);
    }
    const StoreOutcome removed = resetProgress(questionId);
    if (!removed.ok()) {
        return removed;
    }
    return path;
}
