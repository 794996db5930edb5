#include "store/TableQuestionsData.h"

#include <random>

#include "store/record/DatabaseTable.h"
#include "store/record/sqlText.h"
#include "store/withDatabase.h"

namespace {

uint32_t randomNumber()
{
    static std::mt19937 generator{std::random_device{}()};
    return static_cast<uint32_t>(generator());
}

}  // namespace

std::string TableQuestionsData::table() { return "questions_data"; }

const ColumnDefinitions& TableQuestionsData::field()
{
    static const ColumnDefinitions columns = {
        keyColumn(),
        {"type", ColumnType::Text, NotNull},
        {"question", ColumnType::Text, NotNull},
        {"answer", ColumnType::Text, NotNull},
    };
    return columns;
}

RowMap TableQuestionsData::getQuestionData(const std::string& key)
{
    RowMap puzzle;
    withDatabase([&](DatabaseConnection& connection) {
        DatabaseTable puzzles(connection, table(), field());
        puzzles.open("type = " + sqlQuoted(key));
        const auto count = static_cast<uint32_t>(puzzles.rowCount());
        if (count == 0) {
            return;
        }
        const DatabaseRow* row = puzzles.rowAt(static_cast<int>(randomNumber() % count));
        row->trace();
        puzzle = row->toRowMap();
    });
    return puzzle;
}
