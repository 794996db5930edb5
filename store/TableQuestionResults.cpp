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

RowMap TableQuestionResults::findOneById(int id) { return findKeyedRecord(table(), field(), id); }

void TableQuestionResults::update(int id, int time, int status)
{
    saveKeyedRecord(table(), field(), id, [&](DatabaseRow& row) {
        row.setInteger("time", time);
        row.setInteger("status", status);
    });
}

void TableQuestionResults::deleteRecord(int id) { deleteKeyedRecord(table(), field(), id); }

void TableQuestionResults::deleteAll() { deleteAllKeyedRecords(table(), field()); }
