#include "tools/puzzlegen/DatabaseWriter.h"

#include "store/gameSchema.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

namespace {

struct CloseDatabase {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct FinalizeStatement {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Database = std::unique_ptr<sqlite3, CloseDatabase>;
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

class Session {
public:
    explicit Session(sqlite3* db) : db_(db) {}

    bool execute(const std::string& sql)
    {
        char* message = nullptr;
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
            fail(sql, message ? message : sqlite3_errmsg(db_));
            sqlite3_free(message);
            return false;
        }
        return true;
    }

    Statement prepare(const char* sql)
    {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) != SQLITE_OK) {
            fail(sql, sqlite3_errmsg(db_));
        }
        return Statement(statement);
    }

    // Binds the values in order, runs the statement once and resets it for the next row.
    template <typename... Values>
    bool insert(sqlite3_stmt* statement, const Values&... values)
    {
        int index = 0;
        (bindOne(statement, ++index, values), ...);
        const bool ok = sqlite3_step(statement) == SQLITE_DONE;
        if (!ok) {
            fail(sqlite3_sql(statement), sqlite3_errmsg(db_));
        }
        sqlite3_reset(statement);
        return ok;
    }

    const std::string& error() const { return error_; }

private:
    static void bindOne(sqlite3_stmt* statement, int index, long long value)
    {
        sqlite3_bind_int64(statement, index, value);
    }
    static void bindOne(sqlite3_stmt* statement, int index, const std::string& value)
    {
        sqlite3_bind_text(statement, index, value.c_str(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    }

    void fail(const std::string& sql, const std::string& message)
    {
        if (error_.empty()) {
            error_ = message + " (in: " + sql + ")";
        }
    }

    sqlite3* db_;
    std::string error_;
};

bool fillTables(Session& session, const Catalogue& catalogue)
{
    Statement addPuzzle =
        session.prepare("INSERT INTO questions_data (id, type, question, answer) VALUES (?, ?, ?, ?)");
    Statement addQuestion = session.prepare("INSERT INTO questions (id, type, question_data_id) VALUES (?, ?, ?)");
    if (!addPuzzle || !addQuestion) {
        return false;
    }
    long long puzzleId = 1, questionId = 1;
    for (int level = 0; level < kLevelCount; ++level) {
        const std::string key(kLevels[level].key);
        const long long firstPuzzleId = puzzleId;
        for (const auto& puzzle : catalogue.pools[level]) {
            if (!session.insert(addPuzzle.get(), puzzleId++, key, puzzle.question.toString(),
                                puzzle.answer.toString())) {
                return false;
            }
        }
        for (int position : catalogue.builtIn[level]) {
            if (!session.insert(addQuestion.get(), questionId++, key, firstPuzzleId + position)) {
                return false;
            }
        }
    }
    return true;
}

// The logs SQLite may leave beside a database file.
void removeLogs(const std::string& path)
{
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        std::remove((path + suffix).c_str());
    }
}

void removeWithLogs(const std::string& path)
{
    std::remove(path.c_str());
    removeLogs(path);
}

bool build(const std::string& path, const Catalogue& catalogue, std::string& error)
{
    sqlite3* raw = nullptr;
    const int opened = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Database db(raw);
    if (opened != SQLITE_OK) {
        error = raw ? sqlite3_errmsg(raw) : "out of memory";
        return false;
    }
    Session session(db.get());
    bool ok = session.execute(std::string("PRAGMA journal_mode=") + DatabaseWriter::kJournalMode);
    for (const std::string& sql : gameTableStatements()) {
        ok = ok && session.execute(sql);
    }
    ok = ok && session.execute("BEGIN") && fillTables(session, catalogue) && session.execute("COMMIT");
    // Fold the log into the file, so the file alone is the whole database.
    ok = ok && session.execute("PRAGMA wal_checkpoint(TRUNCATE)");
    error = session.error();
    return ok;
}

}  // namespace

bool DatabaseWriter::canWrite(const std::string& path, std::string& error)
{
    std::error_code ignored;
    if (std::filesystem::is_directory(path, ignored)) {
        error = "it is a directory";
        return false;
    }
    const std::string probe = path + ".partial";
    std::FILE* file = std::fopen(probe.c_str(), "wb");
    if (!file) {
        error = std::strerror(errno);
        return false;
    }
    std::fclose(file);
    std::remove(probe.c_str());
    return true;
}

bool DatabaseWriter::write(const std::string& path, const Catalogue& catalogue, std::string& error)
{
    const std::string partial = path + ".partial";
    removeWithLogs(partial);
    if (!build(partial, catalogue, error)) {
        removeWithLogs(partial);
        return false;
    }
    if (std::rename(partial.c_str(), path.c_str()) != 0) {
        error = "cannot move " + partial + " to " + path + ": " + std::strerror(errno);
        removeWithLogs(partial);
        return false;
    }
    // A log left beside the older file would be replayed into the new one. Removed only now,
    // so that a failed run leaves the older file whole.
    removeLogs(path);
    return true;
}
