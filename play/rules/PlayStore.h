#pragma once

#include <cstdint>
#include <string>
#include <utility>

// A question's givens and answer, as its puzzle holds them (empty when the puzzle is missing).
struct StoredQuestion {
    std::string question;
    std::string answer;
};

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

// How a load or a save of the play state ended: done, or failed and why, in words the player
// can be shown: a load's reason, or a save's whole notice.
class [[nodiscard]] PlayStoreOutcome {
public:
    static PlayStoreOutcome done() { return PlayStoreOutcome(""); }
    static PlayStoreOutcome failed(std::string reason) { return PlayStoreOutcome(std::move(reason)); }

    bool ok() const { return failure_.empty(); }
    const std::string& failure() const { return failure_; }

private:
    explicit PlayStoreOutcome(std::string failure) : failure_(std::move(failure)) {}
    std::string failure_;
};

// A record that was loaded, or the failure that kept it from being read. A failed load is
// never the empty record.
template <class Record>
struct [[nodiscard]] Loaded {
    Record record;
    PlayStoreOutcome outcome = PlayStoreOutcome::done();
};

// Where a play session keeps its state between visits. An absent record loads as the empty one.
class PlayStore {
public:
    virtual ~PlayStore() = default;
    virtual Loaded<StoredQuestion> loadQuestion(int questionId) = 0;
    virtual Loaded<StoredResult> loadResult(int questionId) = 0;
    virtual Loaded<StoredProgress> loadProgress(int questionId) = 0;
    // Saves a move's result and progress together: both are stored, or neither. A failure is
    // the notice that tells the player the move was not saved.
    virtual PlayStoreOutcome saveMove(int questionId, int64_t time, int status, const StoredProgress& progress) = 0;
};
