#include "play/rules/PlaySession.h"

#include "play/rules/playJson.h"

#include <algorithm>

namespace {

// A long replay touches a mass many times; it is shown once.
void keepEachMassOnce(std::vector<int>& masses)
{
    std::sort(masses.begin(), masses.end());
    masses.erase(std::unique(masses.begin(), masses.end()), masses.end());
}

// A move of several steps keeps the first failure of its saves.
void noteSave(MoveResult& move, const PlayStoreOutcome& saved)
{
    if (!saved.ok() && move.notSaved.empty())
        move.notSaved = saved.failure();
}

}  // namespace

// --- loading ---

PlaySession::PlaySession(PlayStore& store, int questionId) : store(&store), questionId(questionId) { load(); }

void PlaySession::load()
{
    const Loaded<StoredQuestion> loadedQuestion = store->loadQuestion(questionId);
    puzzle.setQuestion(loadedQuestion.record.question, loadedQuestion.record.answer);
    const Loaded<StoredResult> loadedResult = store->loadResult(questionId);
    for (const PlayStoreOutcome* outcome : {&loadedQuestion.outcome, &loadedResult.outcome}) {
        if (!outcome->ok()) {
            unreadable = outcome->failure();
            return;
        }
    }
    if (loadedResult.record.status <= 0)
        return;
    const Loaded<StoredProgress> loadedProgress = store->loadProgress(questionId);
    if (!loadedProgress.outcome.ok()) {
        unreadable = loadedProgress.outcome.failure();
        return;
    }
    restore(loadedResult.record, loadedProgress.record);
}

// Takes what is usable of a stored play, and brings its history to what this question can replay.
void PlaySession::restore(const StoredResult& result, const StoredProgress& progress)
{
    status = result.status;
    elapsedSeconds = std::max<int64_t>(result.time, 0);
    if (const auto inputs = playJson::readInputs(progress.inputs))
        puzzle.setInputs(*inputs);
    if (auto steps = playJson::readHistories(progress.histories))
        history.restore(std::move(*steps));
    if (const auto checks = playJson::readChecks(progress.checks))
        checkSheet.restore(*checks);
    history.setHistoryPoint(progress.historyPoint);
    history.repair(puzzle);
}

// --- input ---

MoveResult PlaySession::inputNumber(int mass, int number)
{
    MoveResult move;
    if (!puzzle.isInputEnableMass(mass) || number < 1 || number > 9)
        return move;
    move.changed = true;
    move.masses = {mass};
    if (!memoMode) {
        for (int peer : puzzle.peersHoldingMemo(mass, number))
            move.masses.push_back(peer);
    }
    // The step keeps the masses' values from before the change.
    history.saveHistory(move.masses, memoMode, number, puzzle);
    puzzle.saveInputNumber(move.masses, memoMode, number);
    noteSave(move, save(true));
    checkClear(move);
    return move;
}

MoveResult PlaySession::deleteNumber(int mass)
{
    MoveResult move;
    if (!puzzle.isInputEnableMass(mass))
        return move;
    move.changed = true;
    move.masses = {mass};
    history.saveHistory(move.masses, memoMode, 0, puzzle);
    puzzle.saveInputNumber(move.masses, memoMode, 0);
    noteSave(move, save(true));
    return move;
}

// --- history ---

MoveResult PlaySession::historyPrevious(bool saveAfter) { return oneStep(&PlaySession::undoStep, saveAfter); }

MoveResult PlaySession::historyNext(bool saveAfter) { return oneStep(&PlaySession::redoStep, saveAfter); }

MoveResult PlaySession::oneStep(bool (PlaySession::*step)(MoveResult&), bool saveAfter)
{
    MoveResult move;
    if (!(this->*step)(move))
        return move;
    if (saveAfter)
        noteSave(move, save(true));
    checkClear(move);
    return move;
}

// Each step runs the clear check; a clear empties the history, which ends the replay.
MoveResult PlaySession::historyPreviousAll()
{
    MoveResult move;
    while (undoStep(move))
        checkClear(move);
    keepEachMassOnce(move.masses);
    noteSave(move, save(true));
    return move;
}

MoveResult PlaySession::historyNextAll()
{
    MoveResult move;
    const int redoable = history.stepCount() - history.getHistoryPoint();
    for (int step = 0; step < redoable; ++step) {
        if (redoStep(move))
            checkClear(move);
    }
    keepEachMassOnce(move.masses);
    noteSave(move, save(true));
    return move;
}

bool PlaySession::undoStep(MoveResult& move)
{
    if (!history.canUndo())
        return false;
    history.setHistoryPoint(history.getHistoryPoint() - 1);
    replayStep(history.getHistoryPoint(), true, move);
    return true;
}

bool PlaySession::redoStep(MoveResult& move)
{
    if (!history.canRedo())
        return false;
    replayStep(history.getHistoryPoint(), false, move);
    history.setHistoryPoint(history.getHistoryPoint() + 1);
    return true;
}

// The entries are replayed from the last to the first, so the acted-on mass comes last.
void PlaySession::replayStep(int position, bool back, MoveResult& move)
{
    const HistoryStep& entries = history.step(position);
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        replaySide(entry->mass, back ? entry->before : entry->after, back);
        move.masses.push_back(entry->mass);
    }
    if (!entries.empty())
        move.selectMass = entries.front().mass;
    move.changed = true;
}

// A number side sets the number; a memo side sets the memo and, on the way back, clears the
// number too, since the mass held none before the step.
void PlaySession::replaySide(int mass, const MassSide& side, bool back)
{
    if (const MemoDigits* memo = std::get_if<MemoDigits>(&side)) {
        if (back)
            puzzle.setNumber(mass, 0);
        puzzle.setMemo(mass, *memo);
    } else {
        puzzle.setNumber(mass, std::get<int>(side));
    }
}

// --- clear, check sheet and saving ---

void PlaySession::checkClear(MoveResult& move)
{
    if (status == kCleared || puzzle.countBlankMass() != 0)
        return;
    if (puzzle.isClear()) {
        noteSave(move, markCleared());
        move.cleared = true;
    } else {
        move.wrong = true;
    }
}

// A cleared puzzle keeps no undo history; this is the only save with status 2.
PlayStoreOutcome PlaySession::markCleared()
{
    status = kCleared;
    history.clear();
    return save(false);
}

MoveResult PlaySession::changeCheck(int digit)
{
    MoveResult move;
    if (digit < 1 || digit > 9)
        return move;
    move.changed = true;
    checkSheet.changeState(digit);
    noteSave(move, save(true));
    return move;
}

PlayStoreOutcome PlaySession::save(bool skipWhenCleared)
{
    if (!unreadable.empty())
        return PlayStoreOutcome::failed(unreadable);
    if ((status == kCleared && skipWhenCleared) || !puzzle.hasQuestion())
        return PlayStoreOutcome::done();
    return store->saveMove(questionId, elapsedSeconds, status,
                           {playJson::inputsText(puzzle), playJson::historiesText(history.getSteps()),
                            playJson::checksText(checkSheet.getStates()), history.getHistoryPoint()});
}
