#include "play/records/PlayRecords.h"

#include "play/rules/PlaySession.h"
#include "play/rules/playJson.h"
#include "shell/localizedString.h"
#include "shell/storeFailureWords.h"
#include "store/TableQuestionInputs.h"
#include "store/TableQuestionResults.h"
#include "store/TableQuestions.h"
#include "store/damagedProgress.h"
#include "store/savedMove.h"

#include <algorithm>

namespace {

PlayStoreOutcome inPlayersWords(const StoreOutcome& outcome, const char* (*words)(StoreFailure) = storeFailureWords)
{
    if (outcome.ok()) {
        return PlayStoreOutcome::done();
    }
    return PlayStoreOutcome::failed(words(outcome.failure()));
}

bool isDigitText(const std::string& text, char lowest)
{
    return text.size() == 81 && std::all_of(text.begin(), text.end(), [&](char c) { return c >= lowest && c <= '9'; });
}

// 81 digits of givens ("0" blank) and 81 of the answer, the givens agreeing with it.
bool isPuzzle(const StoredQuestion& puzzle)
{
    if (!isDigitText(puzzle.question, '0') || !isDigitText(puzzle.answer, '1'))
        return false;
    for (size_t mass = 0; mass < puzzle.question.size(); ++mass) {
        if (puzzle.question[mass] != '0' && puzzle.question[mass] != puzzle.answer[mass])
            return false;
    }
    return true;
}

// The texts as the game writes them: inputs whole, a history and a check sheet of their kind.
bool isReadable(const StoredProgress& progress)
{
    return playJson::isWholeInputs(progress.inputs) && playJson::readHistories(progress.histories) &&
           playJson::readChecks(progress.checks);
}

}  // namespace

Loaded<StoredQuestion> PlayRecords::loadQuestion(int questionId)
{
    const Read<QuestionPuzzle> read = TableQuestions::getQuestion(questionId);
    if (!read.ok()) {
        return {{}, inPlayersWords(read.outcome())};
    }
    StoredQuestion puzzle{read.value().question, read.value().answer};
    if (!isPuzzle(puzzle)) {
        return {{}, PlayStoreOutcome::failed(LocalizedString("puzzle_damaged", "the puzzle cannot be read"))};
    }
    return {std::move(puzzle)};
}

Loaded<StoredResult> PlayRecords::loadResult(int questionId)
{
    const Read<QuestionResult> read = TableQuestionResults::findOneById(questionId);
    if (!read.ok()) {
        return {{}, inPlayersWords(read.outcome())};
    }
    const int status = read.value().status;
    const int64_t time = std::max<int64_t>(read.value().time, 0);
    if (status == PlaySession::kPlaying || status == PlaySession::kCleared) {
        return {{status, time}};
    }
    const Read<QuestionProgress> progress = TableQuestionInputs::findOneById(questionId);
    if (!progress.ok()) {
        return {{}, inPlayersWords(progress.outcome())};
    }
    return {{progress.value().found ? PlaySession::kPlaying : 0, progress.value().found ? time : 0}};
}

Loaded<StoredProgress> PlayRecords::loadProgress(int questionId)
{
    damaged = false;
    const Read<QuestionProgress> read = TableQuestionInputs::findOneById(questionId);
    if (!read.ok()) {
        return {{}, inPlayersWords(read.outcome())};
    }
    const QuestionProgress& row = read.value();
    if (!row.found) {
        return {{}};
    }
    StoredProgress progress{row.inputs, row.histories, row.checks, row.historyPoint};
    if (!isReadable(progress)) {
        damaged = true;
        return {{}, PlayStoreOutcome::failed(LocalizedString("progress_damaged", "the saved progress is damaged"))};
    }
    return {std::move(progress)};
}

PlayStoreOutcome PlayRecords::saveMove(int questionId, int64_t time, int status, const StoredProgress& progress)
{
    return inPlayersWords(::saveMove({.id = questionId,
                                      .time = time,
                                      .status = status,
                                      .inputs = progress.inputs,
                                      .histories = progress.histories,
                                      .checks = progress.checks,
                                      .historyPoint = progress.historyPoint}),
                          saveFailureNotice);
}

Loaded<std::string> PlayRecords::setAsideProgress(int questionId)
{
    Read<std::string> kept = ::setAsideProgress(questionId);
    if (!kept.ok()) {
        return {{}, inPlayersWords(kept.outcome())};
    }
    damaged = false;
    return {std::move(kept).value()};
}
