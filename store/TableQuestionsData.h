#pragma once

#include <string>

#include "store/StoreOutcome.h"
#include "store/record/ColumnDefinition.h"

// A puzzle drawn from the pool.
struct PoolPuzzle {
    bool found = false;  // whether the key has any puzzle
    int id = 0;
    std::string type;
    std::string question;
    std::string answer;

    bool operator==(const PoolPuzzle&) const = default;
};

// "questions_data": the pool of puzzles with their answers, by base category key.
class TableQuestionsData {
public:
    TableQuestionsData() = delete;

    static std::string table();
    static const ColumnDefinitions& field();

    // One puzzle of the key drawn at random; not found when the key has none.
    static Read<PoolPuzzle> getQuestionData(const std::string& key);
};
