#include "store/progressReset.h"

#include "store/TableQuestionInputs.h"
#include "store/TableQuestionResults.h"
#include "store/record/Statement.h"
#include "store/withDatabase.h"

namespace {

// Deletes the progress rows the condition picks (bound to `values`), from both tables at once.
StoreOutcome deleteProgress(const std::string& condition, std::initializer_list<BoundValue> values)
{
    return withDatabase([&](DatabaseConnection& connection) {
        return connection.inOneTransaction([&] {
            for (const std::string& table : {TableQuestionResults::table(), TableQuestionInputs::table()}) {
                Statement remove(connection, "DELETE FROM " + table + " WHERE " + condition);
                remove.bind(values);
                remove.next();
                if (!remove.outcome().ok()) {
                    return remove.outcome();
                }
            }
            return StoreOutcome::done();
        });
    });
}

}  // namespace

StoreOutcome resetProgress(int questionId) { return deleteProgress("id = ?", {int64_t{questionId}}); }

StoreOutcome resetAllProgress() { return deleteProgress("1", {}); }
