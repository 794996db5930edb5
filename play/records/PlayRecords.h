#pragma once

#include "play/rules/PlayStore.h"

#include <string>

// The play state in the game's database: the "question_results" and "question_inputs" records,
// and the question's puzzle. A failure is told in the player's language. A record that is there
// but cannot be made sense of (a puzzle that is no puzzle, a progress text that is no longer what
// the game wrote) is a failed load too, never an empty record, so nothing is saved over it.
class PlayRecords : public PlayStore {
public:
    Loaded<StoredQuestion> loadQuestion(int questionId) override;
    // A question with progress but no usable result (lost, or its status no longer 1 or 2) is
    // being played: status 1, with its time when that can be read.
    Loaded<StoredResult> loadResult(int questionId) override;
    Loaded<StoredProgress> loadProgress(int questionId) override;
    PlayStoreOutcome saveMove(int questionId, int64_t time, int status, const StoredProgress& progress) override;

    // Whether the last progress loaded was there but damaged (rather than out of reach).
    bool progressDamaged() const { return damaged; }
    // Keeps the damaged progress aside in a file beside the saved games and removes it, so the
    // question opens fresh: the file's path, or why it could not be done.
    Loaded<std::string> setAsideProgress(int questionId);

private:
    bool damaged = false;
};
