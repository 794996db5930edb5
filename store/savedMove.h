#pragma once

#include <cstdint>
#include <string>

#include "store/StoreOutcome.h"

// What one move of play stores: the question's result record ("question_results": time and
// status) and its progress record ("question_inputs": the play state's texts, kept byte for byte).
struct MoveRecords {
    int id = 0;
    int64_t time = 0;
    int status = 0;
    const std::string& inputs;
    const std::string& histories;
    const std::string& checks;
    int historyPoint = 0;
};

// Saves both records of a move in one transaction on one connection: one durable commit, and a
// move is never stored by halves.
StoreOutcome saveMove(const MoveRecords& move);
