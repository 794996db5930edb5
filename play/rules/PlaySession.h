#pragma once

#include "play/rules/CheckSheet.h"
#include "play/rules/PlayHistory.h"
#include "play/rules/PlayStore.h"
#include "play/rules/PuzzleInputs.h"

#include <cstdint>
#include <string>
#include <vector>

// What one move changed, for the screen to show.
struct MoveResult {
    bool changed = false;     // false: the move did nothing (a given mass, nothing to undo)
    std::vector<int> masses;  // the masses whose inputs changed
    int selectMass = -1;      // undo and redo: the mass the replayed step was played on
    bool wrong = false;       // the board was full and wrong after the move (or one of its steps)
    bool cleared = false;     // the move solved the puzzle; the clear is already stored
    std::string notSaved;     // the player's notice that the move was not saved; empty when saved
};

// One question being played: the inputs, the undo history, the check sheet, the status and the
// clock, with the rules of every move. Each move takes its mass explicitly, saves through the
// store and tells what changed; it knows nothing of the screen that shows it.
class PlaySession {
public:
    static constexpr int kPlaying = 1;
    static constexpr int kCleared = 2;

    // Opens a question from the store, ready to play: its puzzle, and the play stored for it
    // when it was played before (a never played one starts fresh). A question or a stored play
    // that cannot be read leaves the session unopened: it saves nothing, so no move overwrites
    // the progress it could not read, and `openFailure` says why.
    PlaySession(PlayStore& store, int questionId);

    int getQuestionId() const { return questionId; }
    int getStatus() const { return status; }
    // Whole seconds played.
    int64_t getElapsedTime() const { return elapsedSeconds; }
    bool getMemoMode() const { return memoMode; }
    const PuzzleInputs& getPuzzle() const { return puzzle; }
    const PlayHistory& getHistory() const { return history; }
    const CheckSheet& getCheckSheet() const { return checkSheet; }
    // Why the question or its stored play could not be read; empty when they were.
    const std::string& openFailure() const { return unreadable; }

    // --- moves ---
    void toggleMemoMode() { memoMode = !memoMode; }
    // A number (or, in memo mode, a memo digit) 1..9 into a blank mass; a number takes that memo
    // digit out of the peers that hold it, in the same undo step.
    MoveResult inputNumber(int mass, int number);
    // Erases the number (or, in memo mode, every memo digit) of a blank mass.
    MoveResult deleteNumber(int mass);
    MoveResult historyPrevious(bool saveAfter = true);
    MoveResult historyNext(bool saveAfter = true);
    // Every step at once, saved once at the end.
    MoveResult historyPreviousAll();
    MoveResult historyNextAll();

    // Steps the check state of a digit 1..9 and saves it; the move changes nothing for any
    // other digit.
    MoveResult changeCheck(int digit);
    // One second of play.
    void tick() { ++elapsedSeconds; }

    // Writes the result and the progress record as one move; a cleared puzzle only when `skipWhenCleared`
    // is false, and nothing without a usable question or when the stored state could not be read
    // (nothing was loaded to overwrite). A failed save ends there and says why.
    PlayStoreOutcome save(bool skipWhenCleared = true);

private:
    void load();
    void restore(const StoredResult& result, const StoredProgress& progress);
    MoveResult oneStep(bool (PlaySession::*step)(MoveResult&), bool saveAfter);
    bool undoStep(MoveResult& move);
    bool redoStep(MoveResult& move);
    void replayStep(int position, bool back, MoveResult& move);
    void replaySide(int mass, const MassSide& side, bool back);
    void checkClear(MoveResult& move);
    PlayStoreOutcome markCleared();

    PlayStore* store;
    int questionId;
    std::string unreadable;  // why the question or its stored play could not be read
    int status = kPlaying;
    int64_t elapsedSeconds = 0;
    bool memoMode = false;
    PuzzleInputs puzzle;
    PlayHistory history;
    CheckSheet checkSheet;
};
