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

RowMap TableQuestionInputs::findOneById(int id) { return findKeyedRecord(table(), field(), id); }

void TableQuestionInputs::update(int id, const std::string& inputs, const std::string& histories,
                                 const std::string& checks, int historyPoint)
{
    saveKeyedRecord(table(), field(), id, [&](DatabaseRow& row) {
        row.setText("inputs", inputs);
        row.setText("histories", histories);
        row.setText("checks", checks);
        row.setInteger("history_point", historyPoint);
    });
}

void TableQuestionInputs::deleteRecord(int id) { deleteKeyedRecord(table(), field(), id); }

void TableQuestionInputs::deleteAll() { deleteAllKeyedRecords(table(), field()); }
