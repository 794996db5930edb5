#include "store/DatabaseRepair.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "store/DatabaseExtra.h"
#include "store/record/DatabaseConnection.h"

namespace {

// Keys looked up one by one across a damaged stretch of a table, at most.
constexpr sqlite3_int64 longestGap = 100000;

// One connection of the repair, closed when it goes. Closing the last connection on a file
// would copy its log into it; a file being looked at or read from is left exactly as it is.
class Connection {
public:
    enum Closing { LeaveAsItIs, FoldLog };

    Connection(const std::string& path, Closing closing = LeaveAsItIs)
    {
        if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            sqlite3_close(db_);
            db_ = nullptr;
            return;
        }
        sqlite3_busy_timeout(db_, busyTimeoutMilliseconds);
        sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, closing == LeaveAsItIs ? 1 : 0, nullptr);
    }
    ~Connection() { sqlite3_close(db_); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    sqlite3* get() const { return db_; }
    bool run(const char* sql) const { return db_ && sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

private:
    sqlite3* db_ = nullptr;
};

class Statement {
public:
    Statement(sqlite3* db, const std::string& sql)
    {
        if (db)
            sqlite3_prepare_v2(db, sql.c_str(), -1, &statement_, nullptr);
    }
    ~Statement() { sqlite3_finalize(statement_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    sqlite3_stmt* get() const { return statement_; }

private:
    sqlite3_stmt* statement_ = nullptr;
};

enum class Health { Sound, Damaged, Unknown };

bool isDamageCode(int code) { return (code & 0xff) == SQLITE_CORRUPT || (code & 0xff) == SQLITE_NOTADB; }

// Damaged: the quick check finds fault, or the file is no database, or the game's tables are
// missing. Unknown: it cannot be looked at now (missing, locked, unreadable); left alone.
Health healthOf(const std::string& path)
{
    Connection database(path);
    if (!database.get())
        return Health::Unknown;
    Statement check(database.get(), "PRAGMA quick_check");
    if (!check.get())
        return isDamageCode(sqlite3_errcode(database.get())) ? Health::Damaged : Health::Unknown;
    int step = sqlite3_step(check.get());
    if (step != SQLITE_ROW)
        return isDamageCode(step) ? Health::Damaged : Health::Unknown;
    const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    if (!verdict || std::string(verdict) != "ok")
        return Health::Damaged;

    Statement tables(database.get(),
                     "select count(*) from sqlite_master where type = 'table' and name in "
                     "('questions', 'questions_data', 'question_inputs', 'question_results')");
    step = tables.get() ? sqlite3_step(tables.get()) : SQLITE_ERROR;
    if (step != SQLITE_ROW)
        return isDamageCode(step) ? Health::Damaged : Health::Unknown;
    return sqlite3_column_int(tables.get(), 0) == 4 ? Health::Sound : Health::Damaged;
}

// Copies the rows of one table that can be read, row for row with their values as stored:
// forwards from the start and backwards from the end until each meets damage, then key by
// key across the stretch between. Returns how many rows were copied.
class TableRescue {
public:
    TableRescue(sqlite3* from, sqlite3* to, const std::string& table, const std::string& filter)
        : from_(from),
          table_(table),
          filter_(filter.empty() ? "1" : filter),
          insert_(to, "insert or ignore into " + table + " select " + placeholders(from, table))
    {
    }

    int rescue()
    {
        if (!insert_.get())
            return 0;
        sqlite3_int64 first = 0;
        sqlite3_int64 last = 0;
        const bool readToEnd = scan("id > 0 order by id", [&](sqlite3_int64 id) { first = id; });
        if (!readToEnd) {
            scan("id > " + std::to_string(first) + " order by id desc", [&](sqlite3_int64 id) { last = id; });
            const sqlite3_int64 end = last > first ? last : first + longestGap;
            for (sqlite3_int64 id = first + 1; id < end && id - first <= longestGap; ++id) {
                scan("id = " + std::to_string(id), [](sqlite3_int64) {});
            }
        }
        return copied_;
    }

private:
    // "?, ?, ..." for every column of the table.
    static std::string placeholders(sqlite3* db, const std::string& table)
    {
        Statement columns(db, "select * from " + table + " limit 0");
        if (!columns.get())
            return "";
        std::string list;
        for (int i = 0; i < sqlite3_column_count(columns.get()); ++i)
            list += i ? ", ?" : "?";
        return list;
    }

    // Copies the rows of the condition; false when it stopped on damage.
    template <class OnRow>
    bool scan(const std::string& condition, OnRow onRow)
    {
        Statement select(from_, "select * from " + table_ + " where (" + filter_ + ") and " + condition);
        if (!select.get())
            return false;
        int step;
        while ((step = sqlite3_step(select.get())) == SQLITE_ROW) {
            const int columns = sqlite3_column_count(select.get());
            for (int i = 0; i < columns; ++i) {
                sqlite3_bind_value(insert_.get(), i + 1, sqlite3_column_value(select.get(), i));
            }
            if (sqlite3_step(insert_.get()) == SQLITE_DONE && sqlite3_changes(sqlite3_db_handle(insert_.get())) > 0) {
                ++copied_;
            }
            sqlite3_reset(insert_.get());
            onRow(sqlite3_column_int64(select.get(), 0));
        }
        return step == SQLITE_DONE;
    }

    sqlite3* from_;
    std::string table_;
    std::string filter_;
    Statement insert_;
    int copied_ = 0;
};

// What the player made: progress, results and their own questions (the built-in questions
// and the puzzles come with the fresh copy).
int rescueRows(const std::string& damagedPath, const std::string& freshPath)
{
    Connection damaged(damagedPath);
    // Closed last on its file, it folds and removes its own log before the file is moved.
    Connection fresh(freshPath, Connection::FoldLog);
    if (!damaged.get() || !fresh.run("BEGIN"))
        return -1;
    int copied = 0;
    copied += TableRescue(damaged.get(), fresh.get(), "question_results", "").rescue();
    copied += TableRescue(damaged.get(), fresh.get(), "question_inputs", "").rescue();
    copied += TableRescue(damaged.get(), fresh.get(), "questions", "type like '%\\_c' escape '\\'").rescue();
    if (!fresh.run("COMMIT") || !fresh.run("PRAGMA wal_checkpoint(TRUNCATE)"))
        return -1;
    return copied;
}

bool exists(const std::string& path)
{
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

// "gamedata.db.damaged", or the first of "-2", "-3"... not taken, with its log's names free too.
std::string nameAside(const std::string& path)
{
    for (int n = 1;; ++n) {
        const std::string name = path + ".damaged" + (n == 1 ? "" : "-" + std::to_string(n));
        if (!exists(name) && !exists(name + "-wal") && !exists(name + "-shm"))
            return name;
    }
}

// The damaged file gets a second name before the repaired one takes the first, so there is
// always a whole database under "gamedata.db": a kill in between repairs again next start.
bool keepAside(const std::string& path, const std::string& aside)
{
    // On a file system without hard links the name is free for a moment instead.
    if (::link(path.c_str(), aside.c_str()) != 0 && std::rename(path.c_str(), aside.c_str()) != 0)
        return false;
    // Its log and index go with it: beside the repaired file they would be replayed into it.
    for (const char* side : {"-wal", "-shm"}) {
        if (exists(path + side) && std::rename((path + side).c_str(), (aside + side).c_str()) != 0)
            return false;
    }
    return true;
}

}  // namespace

bool repairDamagedDatabase()
{
    const std::string path = DatabaseExtra::getDbPath();
    if (healthOf(path) != Health::Damaged)
        return false;

    const std::string fresh = path + ".repairing";
    const int copied = DatabaseExtra::copyShippedDatabase(fresh) ? rescueRows(path, fresh) : -1;
    const std::string aside = nameAside(path);
    if (copied < 0 || !keepAside(path, aside) || std::rename(fresh.c_str(), path.c_str()) != 0) {
        std::cerr << "store: " << path << " is damaged and could not be repaired\n";
        std::remove(fresh.c_str());
        return false;
    }
    std::cerr << "store: " << path << " was damaged; kept as " << aside << ", " << copied << " rows recovered\n";
    return true;
}
