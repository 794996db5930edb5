#pragma once

#include <cstdint>
#include <string>

// The result record of a question: its status (0 never played, 1 being played, 2 cleared)
// and the whole seconds played.
struct StoredResult {
    int status = 0;
    int64_t time = 0;
};

// The progress record of a question: the play state's JSON texts as they are stored.
struct StoredProgress {
    std::string inputs;
    std::string histories;
    std::string checks;
    int historyPoint = 0;
};

// Where a play session keeps its state between visits. An absent record reads as the empty one.
class PlayStore {
public:
    virtual ~PlayStore() = default;
    virtual StoredResult loadResult(int questionId) = 0;
    virtual StoredProgress loadProgress(int questionId) = 0;
    virtual void saveResult(int questionId, int time, int status) = 0;
    virtual void saveProgress(int questionId, const StoredProgress& progress) = 0;
};
