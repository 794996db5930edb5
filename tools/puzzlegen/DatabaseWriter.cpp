#include "tools/puzzlegen/DatabaseWriter.h"

#include "store/contentVersion.h"
#include "store/gameSchema.h"
#include "store/record/DatabaseConnection.h"
#include "store/record/Statement.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace {

// The first failure of the statement, with its text, as the tool says it.
std::string failureOf(const StoreOutcome& outcome, const std::string& sql)
{
    return outcome.message() + " (in: " + sql + ")";
}

StoreOutcome fillTables(DatabaseConnection& database, const Catalogue& catalogue)
{
    Statement addPuzzle(database, "INSERT INTO questions_data (id, type, question, answer) VALUES (?, ?, ?, ?)");
    Statement addQuestion(database, "INSERT INTO questions (id, type, question_data_id) VALUES (?, ?, ?)");
    const auto insert = [](Statement& statement, std::initializer_list<BoundValue> values) {
        statement.bind(values);
        statement.next();
        statement.reset();
        return statement.outcome();
    };
    int64_t puzzleId = 1, questionId = 1;
    for (int level = 0; level < kLevelCount; ++level) {
        const std::string key(kLevels[level].key);
        const int64_t firstPuzzleId = puzzleId;
        for (const auto& puzzle : catalogue.pools[level]) {
            const std::string question = puzzle.question.toString(), answer = puzzle.answer.toString();
            if (const StoreOutcome added = insert(addPuzzle, {puzzleId++, key, question, answer}); !added.ok())
                return added;
        }
        for (int position : catalogue.builtIn[level]) {
            if (const StoreOutcome added = insert(addQuestion, {questionId++, key, firstPuzzleId + position});
                !added.ok())
                return added;
        }
    }
    return StoreOutcome::done();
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
    // Closing folds the log into the file, so the file alone is the whole database.
    DatabaseConnection database;
    std::string step = "open " + path;
    StoreOutcome outcome = database.open(path, busyTimeoutMilliseconds, DatabaseConnection::Closing::FoldLog,
                                         DatabaseConnection::Access::Create);
    const auto then = [&](const std::string& what, const auto& work) {
        if (outcome.ok()) {
            step = what;
            outcome = work();
        }
    };
    then(std::string("PRAGMA journal_mode=") + DatabaseWriter::kJournalMode,
         [&] { return database.run(std::string("PRAGMA journal_mode=") + DatabaseWriter::kJournalMode); });
    for (const std::string& sql : gameTableStatements())
        then(sql, [&] { return database.run(sql); });
    then("the puzzles", [&] { return database.inOneTransaction([&] { return fillTables(database, catalogue); }); });
    // The game tells shipped contents apart by this stamp (a repair across versions needs it).
    then("PRAGMA user_version", [&] { return stampContentVersion(database); });
    then("PRAGMA wal_checkpoint(TRUNCATE)", [&] { return database.foldLogIntoFile(); });
    if (!outcome.ok())
        error = failureOf(outcome, step);
    return outcome.ok();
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
