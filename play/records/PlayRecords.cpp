#include "play/records/PlayRecords.h"

#include "shell/storeFailureWords.h"
#include "store/TableQuestionInputs.h"
#include "store/TableQuestionResults.h"
#include "store/TableQuestions.h"
#include "store/savedMove.h"

namespace {

PlayStoreOutcome inPlayersWords(const StoreOutcome& outcome, const char* (*words)(StoreFailure) = storeFailureWords)
{
    if (outcome.ok()) {
        return PlayStoreOutcome::done();
    }
    return PlayStoreOutcome::failed(words(outcome.failure()));
}

}  // namespace

Loaded<StoredQuestion> PlayRecords::loadQuestion(int questionId)
{
    const Read<std::map<std::string, std::string>> read = TableQuestions::getQuestion(questionId);
    if (!read.ok()) {
        return {{}, inPlayersWords(read.outcome())};
    }
    const auto& record = read.value();
    const auto question = record.find("question");
    const auto answer = record.find("answer");
    return {{question == record.end() ? "" : question->second, answer == record.end() ? "" : answer->second}};
}

Loaded<StoredResult> PlayRecords::loadResult(int questionId)
{
    const Read<RowMap> read = TableQuestionResults::findOneById(questionId);
    if (!read.ok()) {
        return {{}, inPlayersWords(read.outcome())};
    }
    RowMap result = read.value();
    return {{static_cast<int>(result["status"].asInteger()), result["time"].asInteger()}};
}

Loaded<StoredProgress> PlayRecords::loadProgress(int questionId)
{
    const Read<RowMap> read = TableQuestionInputs::findOneById(questionId);
    if (!read.ok()) {
        return {{}, inPlayersWords(read.outcome())};
    }
    RowMap progress = read.value();
    return {{progress["inputs"].asTextForm(), progress["histories"].asTextForm(), progress["checks"].asTextForm(),
             static_cast<int>(progress["history_point"].asInteger())}};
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
