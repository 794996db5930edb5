#include "store/TableQuestionInputs.h"

#include "store/keyedRecords.h"

std::string TableQuestionInputs::table() { return "question_inputs"; }

const ColumnDefinitions& TableQuestionInputs::field()
{
    static const ColumnDefinitions columns = {
        keyColumn(),
        {"inputs", ColumnType::Text, 0},
        {"histories", ColumnType::Text, 0},
        {"checks", ColumnType::Text, 0},
        {"history_point", ColumnType::Integer, 0},
    };
    return columns;
}

Read<QuestionProgress> TableQuestionInputs::findOneById(int id)
{
    const Read<RowMap> read = findKeyedRecord(table(), field(), id);
    if (!read.ok() || read.value().empty()) {
        return read.outcome();
    }
    RowMap row = read.value();
    return QuestionProgress{true, row["inputs"].asTextForm(), row["histories"].asTextForm(), row["checks"].asTextForm(),
                            static_cast<int>(row["history_point"].asInteger())};
}

StoreOutcome TableQuestionInputs::update(int id, const std::string& inputs, const std::string& histories,
                                         const std::string& checks, int historyPoint)
{
    return saveProgressRecords(
        [&](DatabaseConnection& connection) { return write(connection, id, inputs, histories, checks, historyPoint); });
}

StoreOutcome TableQuestionInputs::write(DatabaseConnection& connection, int id, const std::string& inputs,
                                        const std::string& histories, const std::string& checks, int historyPoint)
{
    return writeKeyedRecord(
        connection, table(), field(), id,
        {std::string_view(inputs), std::string_view(histories), std::string_view(checks), int64_t{historyPoint}});
}

StoreOutcome TableQuestionInputs::deleteRecord(int id) { return deleteKeyedRecord(table(), id); }

StoreOutcome TableQuestionInputs::deleteAll() { return deleteAllKeyedRecords(table()); }
