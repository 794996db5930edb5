#pragma once

#include <string>
#include <vector>

#include "store/RowMap.h"
#include "store/StoreOutcome.h"
#include "store/record/ColumnDefinition.h"

// The puzzle of one question: its givens and answer (empty when its puzzle is missing).
struct QuestionPuzzle {
    bool found = false;  // whether there is such a question
    std::string question;
    std::string answer;

    bool operator==(const QuestionPuzzle&) const = default;
};

// The questions listed under a key, and how many of them are cleared.
struct QuestionCount {
    int total = 0;
    int cleared = 0;

    bool operator==(const QuestionCount&) const = default;
};

// "questions": the question list of every category, built-in ("beginner") and the
// player's own ("beginner_c"), each row pointing at its puzzle in "questions_data".
class TableQuestions {
public:
    TableQuestions() = delete;

    static std::string table();
    static const ColumnDefinitions& field();

    static Read<QuestionPuzzle> getQuestion(int id);
    static Read<QuestionCount> getCount(const std::string& key);
    // The questions of the key in ascending id, each with "id", "type", "question_data_id",
    // "result_id", "time", "status" (the last three null without a result).
    static Read<std::vector<RowMap>> getQuestionResults(const std::string& key);

    // Adds a question of the player's own list of the base key, on that puzzle.
    static StoreOutcome addQuestion(int puzzleId, const std::string& baseKey);
    // Deletes the player's own questions of the base key with their inputs and results, all
    // or nothing.
    static StoreOutcome deleteQuestions(const std::string& baseKey);
};
