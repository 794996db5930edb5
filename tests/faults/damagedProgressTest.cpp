// Saved progress that is damaged, lost in part, or made with an earlier shipped database: the
// player's moves are still there afterwards, on the puzzle they were made on, and the player is
// told.
#include "FaultCase.h"

#include <sqlite3.h>

#include <filesystem>
#include <fstream>

namespace {

constexpr int kPageSize = 4096;

const char* const kProgressDamaged =
    "This puzzle could not be opened: its saved progress is damaged and cannot be read. Your saved progress is kept "
    "as it was.";

class DamagedProgress : public FaultCase {
protected:
    std::string database() const { return data + "gamedata.db"; }

    // Runs `sql` on the file, its one parameter bound to `text`.
    void write(const std::string& sql, const std::string& text = "")
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(database().c_str(), &db), SQLITE_OK);
        sqlite3_stmt* statement = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr), SQLITE_OK) << sql;
        sqlite3_bind_text(statement, 1, text.c_str(), -1, SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(statement), SQLITE_DONE) << sqlite3_errmsg(db);
        sqlite3_finalize(statement);
        sqlite3_close(db);
    }

    void damagePage(int page)
    {
        std::fstream file(database(), std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(std::streamoff(page - 1) * kPageSize);
        file << std::string(kPageSize, '\xff');
    }

    // Opens the first beginner question and keeps what the screen shows.
    std::vector<std::string> openAndLook(const std::string& name)
    {
        const ProgramRun run = play(script::openFirstBeginner() + script::mark(dir + name) + "quit\n");
        EXPECT_EQ(run.status, 0) << run.err;
        return shownTexts(dir + name);
    }

    static bool holds(const std::vector<std::string>& texts, const std::string& text)
    {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }

    std::string progress() const
    {
        const auto found = rows(database(),
                                "select inputs || '|' || histories || '|' || checks from question_inputs"
                                " where id = " +
                                    std::to_string(firstBeginner().id));
        return found.empty() ? "" : found.front();
    }
};

TEST_F(DamagedProgress, OneFlippedBitIsToldAndNeverSavedOver)
{
    ASSERT_EQ(play(script::openFirstBeginner() + script::moves(0, 3) + "quit\n").status, 0);
    std::string inputs = rows(database(), "select inputs from question_inputs").at(0);
    inputs[inputs.find("memo") + 1] ^= 0x10;  // "memo" becomes "mumo"
    write("update question_inputs set inputs = ?", inputs);
    const std::string stored = progress();

    EXPECT_TRUE(holds(openAndLook("open.json"), kProgressDamaged)) << "the player was not told";
    EXPECT_EQ(progress(), stored) << "the damaged text was saved over";
    // Going on: the text is kept aside first, then the puzzle plays afresh.
    ASSERT_EQ(
        play(script::openFirstBeginner() + "tap \"Start afresh\"\nwait 1.5\n" + script::move(5) + "quit\n").status, 0);
    std::ifstream kept(database() + ".question-" + std::to_string(firstBeginner().id) + ".damaged");
    const std::string text{std::istreambuf_iterator<char>(kept), std::istreambuf_iterator<char>()};
    EXPECT_NE(text.find("question_inputs.inputs: " + inputs + "\n"), std::string::npos) << text;
    EXPECT_EQ(savedNumbers(), 1);
}

// The page of results lost (the repair recovers the progress but not its result): the puzzle
// opens with its moves, being played, and goes on saving.
TEST_F(DamagedProgress, ProgressWhoseResultPageIsLostOpensWithItsMoves)
{
    ASSERT_EQ(play(script::openFirstBeginner() + script::moves(0, 3) + "quit\n").status, 0);
    const int resultsPage =
        std::stoi(rows(database(), "select rootpage from sqlite_master where name = 'question_results'").at(0));
    damagePage(resultsPage);
    ASSERT_EQ(play("wait 0.5\n" + script::mark(dir + "start.json") + "quit\n").status, 0);
    EXPECT_EQ(notices(dir + "start.json"), std::vector<std::string>{kRecovered});
    ASSERT_TRUE(rows(database(), "select * from question_results").empty()) << "the result was recovered after all";
    ASSERT_EQ(savedNumbers(), 3);

    EXPECT_FALSE(holds(openAndLook("open.json"), kProgressDamaged));
    EXPECT_EQ(savedNumbers(), 3) << "the moves were saved over";
    EXPECT_EQ(rows(database(), "select status from question_results"), std::vector<std::string>{"1"});
    ASSERT_EQ(play(script::openFirstBeginner() + script::move(3) + "quit\n").status, 0);
    EXPECT_EQ(savedNumbers(), 4);
}

// A copy made from the database shipped before the puzzles were rebuilt, found damaged later:
// the moves come back on the puzzle they were played on, not on the new one under its id.
TEST_F(DamagedProgress, ARepairAcrossShippedVersionsKeepsTheMovesOnTheirPuzzle)
{
    std::filesystem::create_directories(data);
    std::filesystem::copy_file(NP_TEST_DATA_DIR "/store/gamedata-before-rebuild.db", database());
    const std::string puzzleSql =
        "select d.question from questions q join questions_data d on d.id = "
        "q.question_data_id where q.id = " +
        std::to_string(firstBeginner().id);
    const std::string oldPuzzle = rows(database(), puzzleSql).at(0);
    ASSERT_NE(oldPuzzle, firstBeginner().question);
    // Played on the old puzzle: a 5 in its first blank.
    ASSERT_EQ(play(script::openFirstBeginner() + "quit\n").status, 0);
    std::string inputs = rows(database(), "select inputs from question_inputs").at(0);
    inputs.replace(inputs.find("\"number\":\"\""), 11, "\"number\":\"5\"");
    write("update question_inputs set inputs = ?", inputs);
    ASSERT_EQ(savedNumbers(), 1);
    // Damage: a trigger another program left, which would wipe the progress at the next save.
    write("create trigger wipe after update on question_inputs begin delete from question_inputs; end");
    const std::string stored = progress();

    EXPECT_TRUE(holds(openAndLook("open.json"), kRecovered)) << "the repair was not told";
    EXPECT_EQ(rows(database(), puzzleSql).at(0), oldPuzzle) << "the progress was put on another puzzle";
    EXPECT_EQ(progress(), stored);
    EXPECT_EQ(savedNumbers(), 1);
}

}  // namespace
