#pragma once

#include <functional>
#include <string>

#include "store/StoreOutcome.h"

struct sqlite3;

// A statement that meets another connection's lock (a tool reading the file, a checkpoint)
// waits this long before it fails. A move's save waits once, for the write lock of its
// transaction.
constexpr int busyTimeoutMilliseconds = 2000;

// One open database file, closed when the object goes. The store opens one per operation;
// statements on it are prepared with bound values (store/record/Statement.h).
class DatabaseConnection {
public:
    using StatementListener = std::function<void(const std::string& sql)>;

    // What closing does with the write-ahead log. The game leaves it (it is folded when the game
    // goes to the background); a repair folds its fresh copy's log before the file is moved.
    enum class Closing { LeaveLog, FoldLog };
    // How the file is opened: for reading and writing, read-only as it is (a folder that
    // cannot be written, holding the database alone), or made when missing (a tool writing a
    // new database).
    enum class Access { ReadWrite, AsIs, Create };

    DatabaseConnection() = default;
    ~DatabaseConnection();
    DatabaseConnection(const DatabaseConnection&) = delete;
    DatabaseConnection& operator=(const DatabaseConnection&) = delete;

    // Opens an existing file for reading and writing. A missing file is not created: an
    // empty file in its place would hide the shipped database from the next start's copy.
    // A failure is returned, not printed: the caller knows whether it matters.
    // `AsIs`: read-only, the file taken as it is, no log or index looked for or made.
    StoreOutcome open(const std::string& path, int lockWaitMilliseconds = busyTimeoutMilliseconds,
                      Closing closing = Closing::LeaveLog, Access access = Access::ReadWrite);
    bool isOpen() const { return db_ != nullptr; }
    sqlite3* handle() const { return db_; }

    // Runs a statement that yields no rows that matter (a pragma, BEGIN, COMMIT, a delete).
    StoreOutcome run(const std::string& sql);

    // Runs `work` in one write transaction: all it wrote is committed, or, when any part fails,
    // none of it. The write lock is taken first, with the lock wait of a statement.
    StoreOutcome inOneTransaction(const std::function<StoreOutcome()>& work);

    // Why the last statement on this connection failed, in the player's terms and SQLite's words.
    StoreOutcome failure() const;

    // Copies the write-ahead log into the database file and empties the log, so the file
    // alone holds the whole database. The emptied log and its index stay: without them a
    // folder that turns read-only could not even be read.
    StoreOutcome foldLogIntoFile();

    // Hears the text of every statement prepared on any connection (for checks of the exact SQL).
    static void setStatementListener(StatementListener listener);
    static void tellListener(const std::string& sql);

private:
    void close();

    sqlite3* db_ = nullptr;
    std::string path_;
    // Why the open failed, when it did (there is no handle then to ask).
    StoreOutcome openFailure_ = StoreOutcome::done();
};

// The outcome of an SQLite result code on `db` (null when none was opened) for the file at `path`.
StoreOutcome storeOutcomeOf(int resultCode, sqlite3* db, const std::string& path);
