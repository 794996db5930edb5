#include "store/record/DatabaseConnection.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "store/record/Statement.h"
#include "store/record/databaseVfs.h"

namespace {

DatabaseConnection::StatementListener& statementListener()
{
    static DatabaseConnection::StatementListener listener;
    return listener;
}

// The shipped file keeps a write-ahead log. Every move is one commit, and synchronous FULL
// makes it one sync of the log, so a saved move survives a power cut. Closing a
// connection does not copy the log into the database (two more syncs per commit); the commit
// that brings the log past this many pages copies it over, and the next commit starts the log
// again from its beginning. The log's index stays built while the game plays
// (store/warmLogIndex.h), so no connection reads the whole log again.
constexpr int checkpointPages = 1000;

bool folderIsMissing(const std::string& folder)
{
    std::error_code error;
    return !std::filesystem::is_directory(folder, error);
}

bool folderIsReadOnly(const std::string& folder)
{
    return ::access(folder.c_str(), W_OK) != 0 && (errno == EROFS || errno == EACCES);
}

StoreFailure failureKind(int code, int system, const std::string& path)
{
    const int primary = code & 0xff;
    if (primary == SQLITE_FULL || system == ENOSPC || system == EDQUOT) {
        return StoreFailure::DiskFull;
    }
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) {
        return StoreFailure::Busy;
    }
    if (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB) {
        return StoreFailure::Damaged;
    }
    // Asked of the folder itself: SQLite names a missing folder, a read-only one and a
    // damaged file alike ("unable to open database file").
    const std::string folder = std::filesystem::path(path).parent_path().string();
    if (folderIsMissing(folder)) {
        return StoreFailure::FolderMissing;
    }
    if (primary == SQLITE_READONLY || system == EROFS || system == EACCES || folderIsReadOnly(folder)) {
        return StoreFailure::ReadOnly;
    }
    if (primary == SQLITE_IOERR) {
        return StoreFailure::Unreadable;
    }
    return StoreFailure::Failed;
}

// An SQLite file address for `path` that opens it immutable; the three characters an address
// gives a meaning of its own are escaped.
std::string immutableAddress(const std::string& path)
{
    std::string address = "file:";
    for (char c : path) {
        address += c == '%' ? "%25" : c == '?' ? "%3f" : c == '#' ? "%23" : std::string(1, c);
    }
    return address + "?immutable=1";
}

}  // namespace

StoreOutcome storeOutcomeOf(int resultCode, sqlite3* db, const std::string& path)
{
    if (resultCode == SQLITE_OK || resultCode == SQLITE_DONE || resultCode == SQLITE_ROW) {
        return StoreOutcome::done();
    }
    const int code = db ? sqlite3_extended_errcode(db) : resultCode;
    const int system = db ? sqlite3_system_errno(db) : 0;
    const std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(resultCode);
    return StoreOutcome::failed(failureKind(code, system, path), message);
}

DatabaseConnection::~DatabaseConnection() { close(); }

void DatabaseConnection::close()
{
    sqlite3_close(db_);
    db_ = nullptr;
}

StoreOutcome DatabaseConnection::open(const std::string& path, int lockWaitMilliseconds, Closing closing, Access access)
{
    close();
    path_ = path;
    sqlite3* db = nullptr;
    const int opened =
        access == Access::AsIs
            ? sqlite3_open_v2(immutableAddress(path).c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                              databaseVfsName())
            : sqlite3_open_v2(path.c_str(), &db,
                              SQLITE_OPEN_READWRITE | (access == Access::Create ? SQLITE_OPEN_CREATE : 0),
                              databaseVfsName());
    if (opened != SQLITE_OK) {
        openFailure_ = storeOutcomeOf(opened, db, path);
        sqlite3_close(db);
        return openFailure_;
    }
    sqlite3_busy_timeout(db, lockWaitMilliseconds);
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, closing == Closing::LeaveLog ? 1 : 0, nullptr);
    sqlite3_wal_autocheckpoint(db, checkpointPages);
    // Setting them reads the schema: a file another program holds fails here, after one lock wait.
    // A history freed by its next save is not zeroed first (Debian's SQLite zeroes every freed
    // page): that would write each save's history twice into the log.
    const int synced =
        sqlite3_exec(db, "PRAGMA synchronous = FULL; PRAGMA secure_delete = FAST", nullptr, nullptr, nullptr);
    if (synced != SQLITE_OK) {
        openFailure_ = storeOutcomeOf(synced, db, path);
        sqlite3_close(db);
        return openFailure_;
    }
    db_ = db;
    openFailure_ = StoreOutcome::done();
    return StoreOutcome::done();
}

StoreOutcome DatabaseConnection::run(const std::string& sql)
{
    Statement statement(*this, sql);
    while (statement.next()) {}
    return statement.outcome();
}

StoreOutcome DatabaseConnection::inOneTransaction(const std::function<StoreOutcome()>& work)
{
    StoreOutcome outcome = run("BEGIN IMMEDIATE");
    if (outcome.ok()) {
        outcome = work();
    }
    if (outcome.ok()) {
        outcome = run("COMMIT");
    }
    // A failed COMMIT (the lock not had) leaves the transaction open; a failed BEGIN opened none.
    if (!outcome.ok() && db_ && !sqlite3_get_autocommit(db_)) {
        (void)run("ROLLBACK");
    }
    return outcome;
}

StoreOutcome DatabaseConnection::failure() const
{
    if (!db_) {
        return openFailure_.ok() ? StoreOutcome::failed(StoreFailure::Failed, "no database open") : openFailure_;
    }
    return storeOutcomeOf(sqlite3_errcode(db_), db_, path_);
}

StoreOutcome DatabaseConnection::foldLogIntoFile() { return run("PRAGMA wal_checkpoint(TRUNCATE)"); }

void DatabaseConnection::setStatementListener(StatementListener listener) { statementListener() = std::move(listener); }

void DatabaseConnection::tellListener(const std::string& sql)
{
    if (statementListener()) {
        statementListener()(sql);
    }
}
