#include "store/DatabaseRepair.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "durable/replaceFile.h"
#include "store/DatabaseExtra.h"
#include "store/TableQuestionInputs.h"
#include "store/TableQuestionResults.h"
#include "store/TableQuestions.h"
#include "store/TableQuestionsData.h"
#include "store/contentVersion.h"
#include "store/databaseHealth.h"
#include "store/gameSchema.h"
#include "store/nameAside.h"
#include "store/record/DatabaseConnection.h"
#include "store/record/Statement.h"
#include "store/storeLog.h"
#include "store/warmLogIndex.h"

namespace {

// Keys looked up one by one across a damaged stretch of a table, at most.
constexpr sqlite3_int64 longestGap = 100000;

// The rescued rows wait in a database of their own on the fresh copy's connection, until each
// question's place in the fresh copy is known.
const char* const rescuedSchema = "rescued";

// Copies the rows of one game table that can be read, by the game's column names, with their
// values as stored: forwards from the start and backwards from the end until each meets damage,
// then key by key across the stretch between. A table without the game's columns gives nothing.
class TableRescue {
public:
    TableRescue(DatabaseConnection& from, DatabaseConnection& to, const std::string& table,
                const ColumnDefinitions& columns)
        : from_(from),
          select_("SELECT " + columnNamesText(columns) + " FROM " + table + " WHERE "),
          insert_(to, "INSERT OR IGNORE INTO " + std::string(rescuedSchema) + "." + table + " (" +
                          columnNamesText(columns) + ") VALUES (" + placeholdersText(columns.size()) + ")")
    {
    }

    void rescue()
    {
        if (!insert_.outcome().ok())
            return;
        sqlite3_int64 first = 0;
        sqlite3_int64 last = 0;
        const bool readToEnd = scan("id > ? ORDER BY id", 0, [&](sqlite3_int64 id) { first = id; });
        if (!readToEnd) {
            scan("id > ? ORDER BY id DESC", first, [&](sqlite3_int64 id) { last = id; });
            const sqlite3_int64 end = last > first ? last : first + longestGap;
            for (sqlite3_int64 id = first + 1; id < end && id - first <= longestGap; ++id) {
                scan("id = ?", id, [](sqlite3_int64) {});
            }
        }
    }

private:
    // Copies the rows of the condition on the key; false when it stopped on damage.
    template <class OnRow>
    bool scan(const std::string& condition, sqlite3_int64 key, OnRow onRow)
    {
        Statement select(from_, select_ + condition);
        select.bind({int64_t{key}});
        while (select.next()) {
            for (int i = 0; i < select.columnCount(); ++i) {
                insert_.bindColumnOf(i + 1, select, i);
            }
            insert_.next();
            insert_.reset();
            onRow(select.integer(0));
        }
        return select.outcome().ok();
    }

    DatabaseConnection& from_;
    std::string select_;
    Statement insert_;
};

// One question's puzzle: its list and its digits.
struct Puzzle {
    std::string type;
    std::string question;
    std::string answer;
    bool operator==(const Puzzle&) const = default;
};

// Places the rescued questions in the fresh copy and copies their progress there.
class ProgressGraft {
public:
    ProgressGraft(DatabaseConnection& fresh, bool sameContent) : fresh_(fresh), sameContent_(sameContent) {}

    // The rescued questions with progress, and the player's own questions.
    StoreOutcome graftAll()
    {
        Statement ids(fresh_,
                      "SELECT id FROM rescued.question_results UNION SELECT id FROM rescued.question_inputs"
                      " UNION SELECT id FROM rescued.questions WHERE type LIKE '%\\_c' ESCAPE '\\'");
        while (ids.next()) {
            const int64_t id = ids.integer(0);
            const int64_t place = placeOf(id);
            if (place == 0) {
                ++leftBehind;
            } else {
                copyProgress(id, place);
            }
        }
        return ids.outcome();
    }

    int carried = 0;
    int leftBehind = 0;

private:
    // A question's puzzle in the schema's tables, by reading its row and its puzzle's row.
    std::optional<Puzzle> puzzleOf(const std::string& schema, int64_t id)
    {
        Statement select(fresh_, "SELECT q.type, d.question, d.answer FROM " + schema + ".questions q JOIN " + schema +
                                     ".questions_data d ON d.id = q.question_data_id WHERE q.id = ?");
        select.bind({id});
        if (!select.next())
            return std::nullopt;
        return Puzzle{select.text(0), select.text(1), select.text(2)};
    }

    // The id of the question in the fresh copy that holds the progress of the rescued question
    // `id`; 0 when its puzzle cannot be known.
    int64_t placeOf(int64_t id)
    {
        const std::optional<Puzzle> own = puzzleOf(rescuedSchema, id);
        const std::optional<Puzzle> there = puzzleOf("main", id);
        if (own && own == there)
            return id;
        if (own)
            return placeWithPuzzle(id, *own, there.has_value());
        // Its puzzle could not be read: only the same shipped content holds it under the same id.
        if (!sameContent_)
            return 0;
        if (there)
            return id;
        return insertedAs(
            "INSERT INTO main.questions SELECT id, type, question_data_id FROM rescued.questions WHERE id = ?"
            " AND question_data_id IN (SELECT id FROM main.questions_data)",
            {id});
    }

    // The fresh copy lacks the question, or holds another puzzle under its id: its own puzzle
    // comes along. A built-in question of another puzzle now shows the player's.
    int64_t placeWithPuzzle(int64_t id, const Puzzle& own, bool idTaken)
    {
        const std::string_view type(own.type), question(own.question), answer(own.answer);
        const std::string level = own.type.ends_with("_c") ? own.type.substr(0, own.type.size() - 2) : own.type;
        Statement known(fresh_, "SELECT id FROM main.questions_data WHERE question = ? AND answer = ? LIMIT 1");
        known.bind({question, answer});
        int64_t puzzleId = known.next() ? known.integer(0) : 0;
        if (puzzleId == 0) {
            puzzleId = insertedAs("INSERT INTO main.questions_data (type, question, answer) VALUES (?, ?, ?)",
                                  {std::string_view(level), question, answer});
        }
        if (puzzleId == 0)
            return 0;
        if (!idTaken)
            return insertedAs("INSERT INTO main.questions (id, type, question_data_id) VALUES (?, ?, ?)",
                              {id, type, puzzleId});
        Statement sameList(fresh_, "UPDATE main.questions SET question_data_id = ? WHERE id = ? AND type = ?");
        sameList.bind({puzzleId, id, type});
        sameList.next();
        if (sqlite3_changes(fresh_.handle()) > 0)
            return id;
        // The id is another list's question: the player's gets an id of its own.
        return insertedAs("INSERT INTO main.questions (type, question_data_id) VALUES (?, ?)", {type, puzzleId});
    }

    // The id of the row the statement added; 0 when it added none.
    int64_t insertedAs(const std::string& sql, std::initializer_list<BoundValue> values)
    {
        Statement insert(fresh_, sql);
        insert.bind(values);
        insert.next();
        return insert.outcome().ok() && sqlite3_changes(fresh_.handle()) > 0
                   ? sqlite3_last_insert_rowid(fresh_.handle())
                   : 0;
    }

    void copyProgress(int64_t id, int64_t place)
    {
        carried += copyRow("question_results", "time, status", id, place);
        carried += copyRow("question_inputs", "inputs, histories, checks, history_point", id, place);
        Statement created(fresh_, "SELECT 1 FROM rescued.questions WHERE id = ? AND type LIKE '%\\_c' ESCAPE '\\'");
        created.bind({id});
        carried += created.next() ? 1 : 0;
    }

    int copyRow(const std::string& table, const std::string& columns, int64_t id, int64_t place)
    {
        Statement copy(fresh_, "INSERT OR REPLACE INTO main." + table + " SELECT ?, " + columns + " FROM rescued." +
                                   table + " WHERE id = ?");
        copy.bind({place, id});
        copy.next();
        return copy.outcome().ok() ? sqlite3_changes(fresh_.handle()) : 0;
    }

    DatabaseConnection& fresh_;
    bool sameContent_;
};

int64_t stampOf(DatabaseConnection& database)
{
    const Read<int64_t> stamp = stampedContentVersion(database);
    return stamp.valueOr(0);
}

// The rescued rows' own tables, beside the fresh copy's.
StoreOutcome makeRescuedTables(DatabaseConnection& fresh)
{
    StoreOutcome made = fresh.run("ATTACH DATABASE ':memory:' AS " + std::string(rescuedSchema));
    for (const GameTable& table : gameTables()) {
        if (made.ok())
            made = fresh.run(createTableStatement(table, rescuedSchema));
    }
    return made;
}

struct Rescue {
    bool done = false;
    int carried = 0;
    int leftBehind = 0;
};

// What the player made: progress, results and their own questions (the built-in questions and
// the puzzles come with the fresh copy), each question with its own puzzle.
Rescue rescueRows(const std::string& damagedPath, const std::string& freshPath)
{
    DatabaseConnection damaged;
    // Closed last on its file, it folds and removes its own log before the file is moved.
    DatabaseConnection fresh;
    if (!fresh.open(freshPath, busyTimeoutMilliseconds, DatabaseConnection::Closing::FoldLog).ok() ||
        !makeRescuedTables(fresh).ok() || !fresh.run("BEGIN").ok())
        return {};
    // A file that is no database at all has nothing to copy; one that cannot be read now is
    // not replaced.
    const StoreOutcome opened = damaged.open(damagedPath);
    if (!opened.ok() && opened.failure() != StoreFailure::Damaged)
        return {};
    Rescue rescue{true};
    if (opened.ok()) {
        TableRescue(damaged, fresh, TableQuestionResults::table(), TableQuestionResults::field()).rescue();
        TableRescue(damaged, fresh, TableQuestionInputs::table(), TableQuestionInputs::field()).rescue();
        TableRescue(damaged, fresh, TableQuestions::table(), TableQuestions::field()).rescue();
        TableRescue(damaged, fresh, TableQuestionsData::table(), TableQuestionsData::field()).rescue();
        const int64_t stamp = stampOf(damaged);
        ProgressGraft graft(fresh, stamp != 0 && stamp == stampOf(fresh));
        if (!graft.graftAll().ok())
            return {};
        rescue = {true, graft.carried, graft.leftBehind};
    }
    if (!fresh.run("COMMIT").ok() || !fresh.run("DETACH DATABASE " + std::string(rescuedSchema)).ok() ||
        !fresh.foldLogIntoFile().ok())
        return {};
    return rescue;
}

bool exists(const std::string& path)
{
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(path, error));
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

std::string noticePath() { return DatabaseExtra::getDbPath() + ".repaired"; }

}  // namespace

bool repairDamagedDatabase()
{
    const std::string path = DatabaseExtra::getDbPath();
    // The files may be moved: nothing of the game stays open on them.
    warmLogIndex::letGo();
    const DatabaseHealth health = databaseHealth(path);
    if (health != DatabaseHealth::Damaged && health != DatabaseHealth::Foreign)
        return false;

    const std::string fresh = path + ".repairing";
    const Rescue rescue = DatabaseExtra::copyShippedDatabase(fresh) ? rescueRows(path, fresh) : Rescue{};
    const std::string aside = freeNameAside(path + ".damaged");
    // The notice is on the disk before the repaired file takes its place.
    const bool repaired = rescue.done && keepAside(path, aside) &&
                          durable::replaceFile(noticePath(), aside + "\n" + std::to_string(rescue.leftBehind) + "\n") &&
                          std::rename(fresh.c_str(), path.c_str()) == 0;
    if (!repaired) {
        storeLog(path + " is damaged and could not be repaired");
        std::remove(fresh.c_str());
        std::remove(noticePath().c_str());
        return false;
    }
    storeLog(path + (health == DatabaseHealth::Damaged ? " was damaged" : " was not the game's own") + "; kept as " +
             aside + "; " + std::to_string(rescue.carried) + " rows of progress and own questions recovered" +
             (rescue.leftBehind ? "; the progress of " + std::to_string(rescue.leftBehind) +
                                      " questions stays there, their puzzles unreadable"
                                : ""));
    return true;
}

std::optional<RepairNotice> pendingRepairNotice()
{
    std::ifstream in(noticePath());
    RepairNotice notice;
    if (!std::getline(in, notice.keptAs) || notice.keptAs.empty())
        return std::nullopt;
    in >> notice.leftBehind;
    return notice;
}

void repairNoticeShown() { std::remove(noticePath().c_str()); }
