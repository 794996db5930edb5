#pragma once

#include "play/rules/PlayStore.h"

#include <string>

// The play state in the game's database: the "question_results" and "question_inputs" records,
// and the question's puzzle. A failure is told in the player's language.
class PlayRecords : public PlayStore {
public:
    Loaded<StoredQuestion> loadQuestion(int questionId) override;
    Loaded<StoredResult> loadResult(int questionId) override;
    Loaded<StoredProgress> loadProgress(int questionId) override;
    PlayStoreOutcome saveMove(int questionId, int64_t time, int status, const StoredProgress& progress) override;
};
