#pragma once

#include <cstdint>
#include <string>

#include "store/RowMap.h"
#include "store/StoreOutcome.h"
#include "store/record/ColumnDefinition.h"

class DatabaseConnection;

// "question_results": the elapsed time and the status (1 started, 2 cleared) per question.
class TableQuestionResults {
public:
    TableQuestionResults() = delete;

    static std::string table();
    static const ColumnDefinitions& field();

    // Entries "id", "time", "status"; empty when the question has no result.
    static Read<RowMap> findOneById(int id);
    // Writes the result of the question, adding its row on the first save.
    static StoreOutcome update(int id, int time, int status);
    // The same on an open connection, inside the caller's transaction (a move's save).
    static StoreOutcome write(DatabaseConnection& connection, int id, int64_t time, int status);
    static StoreOutcome deleteRecord(int id);
    static StoreOutcome deleteAll();
};
