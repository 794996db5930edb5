#pragma once

#include <string>

#include "store/StoreOutcome.h"
#include "store/record/ColumnDefinition.h"

class DatabaseConnection;

// The saved play state of one question as stored. A null text reads as the word "null",
// which is no text the game writes.
struct QuestionProgress {
    bool found = false;  // whether the question has a progress row
    std::string inputs;
    std::string histories;
    std::string checks;
    int historyPoint = 0;

    bool operator==(const QuestionProgress&) const = default;
};

// "question_inputs": the saved play state of a question, as the play screen's JSON texts.
class TableQuestionInputs {
public:
    TableQuestionInputs() = delete;

    static std::string table();
    static const ColumnDefinitions& field();

    static Read<QuestionProgress> findOneById(int id);
    // Writes the play state of the question, adding its row on the first save. The texts
    // are kept byte for byte, and bound as they are, not copied.
    static StoreOutcome update(int id, const std::string& inputs, const std::string& histories,
                               const std::string& checks, int historyPoint);
    // The same on an open connection, inside the caller's transaction (a move's save).
    static StoreOutcome write(DatabaseConnection& connection, int id, const std::string& inputs,
                              const std::string& histories, const std::string& checks, int historyPoint);
    static StoreOutcome deleteRecord(int id);
    static StoreOutcome deleteAll();
};
