#pragma once

#include <string>

#include "store/StoreOutcome.h"

// Clears the way for a question whose saved progress cannot be read, so it can be played afresh.
// The stored rows (its "question_inputs" and "question_results" rows, byte for byte) are first
// written to a file beside the database, "gamedata.db.question-<id>.damaged" (or "-2", "-3"...),
// and synced; only then are the rows removed, in one transaction. Gives the file's path; when the
// file cannot be written, nothing is removed.
Read<std::string> setAsideProgress(int questionId);
