#include "play/screen/PlayRecords.h"

#include "store/TableQuestionInputs.h"
#include "store/TableQuestionResults.h"

StoredResult PlayRecords::loadResult(int questionId)
{
    RowMap result = TableQuestionResults::findOneById(questionId);
    return {static_cast<int>(result["status"].asInteger()), result["time"].asInteger()};
}

StoredProgress PlayRecords::loadProgress(int questionId)
{
    RowMap progress = TableQuestionInputs::findOneById(questionId);
    return {progress["inputs"].asTextForm(), progress["histories"].asTextForm(), progress["checks"].asTextForm(),
            static_cast<int>(progress["history_point"].asInteger())};
}

void PlayRecords::saveResult(int questionId, int time, int status)
{
    TableQuestionResults::update(questionId, time, status);
}

void PlayRecords::saveProgress(int questionId, const StoredProgress& progress)
{
    TableQuestionInputs::update(questionId, progress.inputs, progress.histories, progress.checks,
                                progress.historyPoint);
}
