#pragma once

#include <cstdint>
#include <string>

#include "store/StoreOutcome.h"
#include "store/record/ColumnDefinition.h"

class DatabaseConnection;

// The result of one question as stored.
struct QuestionResult {
    bool found = false;  // whether the question has a result row
    int64_t time = 0;    // the elapsed seconds; 0 when null
    int status = 0;      // 0 when null or not a number

    bool operator==(const QuestionResult&) const = default;
};

// "question_results": the elapsed time and the status (1 started, 2 cleared) per question.
class TableQuestionResults {
public:
    TableQuestionResults() = delete;

    static std::string table();
    static const ColumnDefinitions& field();

    static Read<QuestionResult> findOneById(int id);
    // Writes the result of the question, adding its row on the first save.
    static StoreOutcome update(int id, int time, int status);
    // The same on an open connection, inside the caller's transaction (a move's save).
    static StoreOutcome write(DatabaseConnection& connection, int id, int64_t time, int status);
    static StoreOutcome deleteRecord(int id);
    static StoreOutcome deleteAll();
};
