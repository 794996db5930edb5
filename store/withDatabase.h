#pragma once

#include <system_error>

#include "store/DatabaseExtra.h"
#include "store/StoreOutcome.h"
#include "store/record/DatabaseConnection.h"
#include "store/storeLog.h"
#include "store/warmLogIndex.h"

namespace withDatabaseParts {

inline const StoreOutcome& outcomeOf(const StoreOutcome& outcome) { return outcome; }
template <class T>
const StoreOutcome& outcomeOf(const Read<T>& read)
{
    return read.outcome();
}

}  // namespace withDatabaseParts

// The frame of every store operation: its own connection on the game's database, closed
// before it returns. The work gives its outcome (a StoreOutcome, or a Read of what it read);
// a database that cannot be opened, or a file-system error on the way, gives a failure of that
// type, and a failure is logged once. Any other exception is a fault of the caller (a failed
// read asked for its value) and goes on up: it is no failed save.
template <class Work>
auto withDatabase(Work&& work) -> decltype(work(std::declval<DatabaseConnection&>()))
{
    const std::string path = DatabaseExtra::getDbPath();
    const bool asIs = DatabaseExtra::isReadOnly();
    if (!asIs) {
        warmLogIndex::hold(path);
    }
    DatabaseConnection connection;
    try {
        const StoreOutcome opened =
            connection.open(path, busyTimeoutMilliseconds, DatabaseConnection::Closing::LeaveLog,
                            asIs ? DatabaseConnection::Access::AsIs : DatabaseConnection::Access::ReadWrite);
        if (!opened.ok()) {
            storeLog("cannot open " + path + ": " + opened.message());
            return opened;
        }
        auto outcome = work(connection);
        if (const StoreOutcome& failed = withDatabaseParts::outcomeOf(outcome); !failed.ok()) {
            storeLog(path + ": " + failed.message());
        }
        return outcome;
    } catch (const std::system_error& error) {
        storeLog(path + ": " + error.what());
        return StoreOutcome::failed(StoreFailure::Failed, error.what());
    }
}
