#pragma once

#include "play/PlayStore.h"

// The play state in the game's database: the "question_results" and "question_inputs" records.
class PlayRecords : public PlayStore {
public:
    StoredResult loadResult(int questionId) override;
    StoredProgress loadProgress(int questionId) override;
    void saveResult(int questionId, int time, int status) override;
    void saveProgress(int questionId, const StoredProgress& progress) override;
};
