#include "store/TableQuestionResults.h"

#include "store/keyedRecords.h"

std::string TableQuestionResults::table() { return "question_results"; }

const ColumnDefinitions& TableQuestionResults::field()
{
    static const ColumnDefinitions columns = {
        keyColumn(),
        {"time", ColumnType::Integer, 0},
        {"status", ColumnType::Integer, NotNull},
    };
    return columns;
}

Read<QuestionResult> TableQuestionResults::findOneById(int id)
{
    const Read<RowMap> read = findKeyedRecord(table(), field(), id);
    if (!read.ok() || read.value().empty()) {
        return read.outcome();
    }
    RowMap row = read.value();
    return QuestionResult{true, row["time"].asInteger(), static_cast<int>(row["status"].asInteger())};
}

StoreOutcome TableQuestionResults::update(int id, int time, int status)
{
    return saveProgressRecords([&](DatabaseConnection& connection) { return write(connection, id, time, status); });
}

StoreOutcome TableQuestionResults::write(DatabaseConnection& connection, int id, int64_t time, int status)
{
    return writeKeyedRecord(connection, table(), field(), id, {int64_t{time}, int64_t{status}});
}

StoreOutcome TableQuestionResults::deleteRecord(int id) { return deleteKeyedRecord(table(), id); }

StoreOutcome TableQuestionResults::deleteAll() { return deleteAllKeyedRecords(table()); }
