#pragma once

#include <cstdint>
#include <string>
#include <vector>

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

// A question of a list, and how far it is played.
struct QuestionListRow {
    int id = 0;
    int puzzleId = 0;  // its puzzle in "questions_data"
    int64_t time = 0;  // the elapsed seconds; 0 without a result
    int status = 0;    // 1 being played, 2 cleared; 0 never played

    bool operator==(const QuestionListRow&) const = default;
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
    // The questions of the key in ascending id.
    static Read<std::vector<QuestionListRow>> getQuestionResults(const std::string& key);

    // Adds a question of the player's own list of the base key, on that puzzle.
    static StoreOutcome addQuestion(int puzzleId, const std::string& baseKey);
    // Deletes the player's own questions of the base key with their inputs and results, all
    // or nothing.
    static StoreOutcome deleteQuestions(const std::string& baseKey);
};
