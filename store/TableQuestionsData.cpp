#include "store/TableQuestionsData.h"

#include <random>

#include "store/record/Statement.h"
#include "store/storeDebugLines.h"
#include "store/withDatabase.h"

namespace {

int64_t randomNumber()
{
    static std::mt19937 generator{std::random_device{}()};
    return static_cast<int64_t>(generator());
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

Read<PoolPuzzle> TableQuestionsData::getQuestionData(const std::string& key)
{
    return withDatabase([&](DatabaseConnection& connection) -> Read<PoolPuzzle> {
        Statement count(connection, "SELECT count(*) FROM questions_data WHERE type = ?");
        count.bind({std::string_view(key)});
        if (!count.next()) {
            return count.outcome();
        }
        const int64_t puzzles = count.integer(0);
        if (puzzles == 0) {
            return PoolPuzzle{};
        }
        Statement select(connection,
                         "SELECT id, type, question, answer FROM questions_data WHERE type = ?"
                         " ORDER BY id LIMIT 1 OFFSET ?");
        select.bind({std::string_view(key), randomNumber() % puzzles});
        if (!select.next()) {
            return select.outcome().ok() ? StoreOutcome::failed(StoreFailure::Failed, "the puzzle is gone")
                                         : select.outcome();
        }
        RowMap row = select.rowMap();
        PoolPuzzle puzzle{true, static_cast<int>(row["id"].asInteger()), row["type"].asText(), row["question"].asText(),
                          row["answer"].asText()};
        storeDebugLine(std::to_string(puzzle.id) + "|" + puzzle.type + "|" + puzzle.question + "|" + puzzle.answer);
        return puzzle;
    });
}
