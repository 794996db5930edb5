// Another program holding the database (a backup or sync tool, a database browser) while the
// player opens a puzzle with saved progress: the player is told the puzzle cannot be opened and
// why, nothing is saved over the progress, and once the program lets go the progress is there.
#include "FaultCase.h"

#include <picojson.h>
#include <sqlite3.h>

namespace {

const char* const kCannotOpenBusy =
    "This puzzle could not be opened: another program is using the saved games. Your saved progress is kept as it "
    "was.";

// The scene's name and the texts shown in the dump at `path`.
struct Look {
    std::string scene;
    std::vector<std::string> texts;
};

Look look(const std::string& dumpPath)
{
    picojson::value dump;
    picojson::parse(dump, readFile(dumpPath));
    return {dump.is<picojson::object>() ? dump.get("scene").to_str() : "", FaultCase::shownTexts(dumpPath)};
}

bool shows(const Look& seen, const std::string& text)
{
    return std::find(seen.texts.begin(), seen.texts.end(), text) != seen.texts.end();
}

// A program's connection that holds the whole file: in exclusive locking mode its first
// transaction takes a lock no reader gets past until it closes.
class ExclusiveHolder {
public:
    explicit ExclusiveHolder(const std::string& database)
    {
        if (sqlite3_open(database.c_str(), &db_) == SQLITE_OK)
            held_ = sqlite3_exec(db_, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT;", nullptr, nullptr,
                                 nullptr) == SQLITE_OK;
    }
    ~ExclusiveHolder() { release(); }
    bool held() const { return held_; }
    void release()
    {
        sqlite3_close(db_);
        db_ = nullptr;
    }

private:
    sqlite3* db_ = nullptr;
    bool held_ = false;
};

class HeldDatabaseCase : public FaultCase {
protected:
    std::string progressRows()
    {
        const std::string id = std::to_string(firstBeginner().id);
        std::string text;
        for (const std::string& row :
             rows(data + "gamedata.db", "select * from question_inputs where id = " + id +
                                            " union all select *, 0, 0 from question_results where id = " + id))
            text += row + "\n";
        return text;
    }
};

TEST_F(HeldDatabaseCase, APuzzleThatCannotBeReadIsToldAndItsProgressKept)
{
    ASSERT_EQ(play(script::openFirstBeginner() + script::moves(0, 3) + "wait 3\nquit\n").status, 0);
    ASSERT_EQ(savedNumbers(), 3);
    const std::string before = progressRows();

    // At the question list the game goes to the background, where it holds nothing on the file.
    RunningNumberplace game(args(), dir);
    game.send("wait 1\ntap 160 443\nwait 1\nbackground\n" + script::mark(dir + "away.json"));
    ASSERT_TRUE(appears(dir + "away.json"));
    ExclusiveHolder holder(data + "gamedata.db");
    ASSERT_TRUE(holder.held());

    game.send("foreground\ntap 160 484\nwait 1.5\n" + script::mark(dir + "held.json"));
    ASSERT_TRUE(appears(dir + "held.json"));
    const Look held = look(dir + "held.json");
    EXPECT_EQ(held.scene, "NumberPlace");
    EXPECT_TRUE(shows(held, kCannotOpenBusy)) << "the player was not told";
    EXPECT_TRUE(shows(held, "OK"));

    // The program lets go while the message shows. Keys and the back key under it change
    // nothing; OK goes back to the list, saving nothing over the progress it could not read.
    holder.release();
    game.send(script::move(3) + "key back\nkey enter\nwait 1.5\n" + script::mark(dir + "back.json"));
    ASSERT_TRUE(appears(dir + "back.json"));
    EXPECT_EQ(look(dir + "back.json").scene, "QuestionSelect");
    game.send("background\nquit\n");
    EXPECT_EQ(game.finish().status, 0);
    EXPECT_EQ(progressRows(), before) << "the progress that could not be read was written over";
    EXPECT_EQ(savedNumbers(), 3);

    // Opened again with the file free, the puzzle plays on from its progress.
    ASSERT_EQ(play(script::openFirstBeginner() + script::mark(dir + "again.json") + "quit\n").status, 0);
    EXPECT_FALSE(shows(look(dir + "again.json"), kCannotOpenBusy));
    EXPECT_EQ(savedNumbers(), 3);
}

const char* const kListUnreadBusy =
    "The saved games could not be read: another program is using the saved games. "
    "Your saved progress is kept as it was.";

bool noticed(const std::vector<std::string>& notices, const std::string& text)
{
    return std::find(notices.begin(), notices.end(), text) != notices.end();
}

// The lists met while another program holds the database: each says on entry that it could not
// be read, and the delete asked over a list that could not be read is refused, not carried out.
TEST_F(HeldDatabaseCase, AListThatCannotBeReadIsToldAndNotActedOn)
{
    RunningNumberplace game(args(), dir);
    // The player's own Beginner list, one question made in it, then the game in the background.
    game.send("wait 1\ntap 160 203\nwait 1\ntap 240 75\nwait 1\nkey enter\nwait 1\nbackground\n" +
              script::mark(dir + "away.json"));
    ASSERT_TRUE(appears(dir + "away.json"));
    ASSERT_EQ(rows(data + "gamedata.db", "select count(*) from questions where type = 'beginner_c'"),
              std::vector<std::string>{"1"});
    ExclusiveHolder holder(data + "gamedata.db");
    ASSERT_TRUE(holder.held());

    game.send("foreground\ntap 80 75\nwait 1\n" + script::mark(dir + "delete.json"));
    ASSERT_TRUE(appears(dir + "delete.json"));
    const Look refused = look(dir + "delete.json");
    EXPECT_TRUE(shows(refused, kListUnreadBusy)) << "the delete was asked over a list that was not read";
    EXPECT_TRUE(shows(refused, "OK"));

    game.send("key enter\nwait 1\ntap 30 526\nwait 1\n" + script::mark(dir + "categories.json"));
    ASSERT_TRUE(appears(dir + "categories.json"));
    EXPECT_EQ(look(dir + "categories.json").scene, "Select");
    EXPECT_TRUE(noticed(notices(dir + "categories.json"), kListUnreadBusy)) << "the category list said nothing";

    game.send("wait 5\ntap 160 443\nwait 1\n" + script::mark(dir + "questions.json"));
    ASSERT_TRUE(appears(dir + "questions.json"));
    EXPECT_EQ(look(dir + "questions.json").scene, "QuestionSelect");
    EXPECT_TRUE(noticed(notices(dir + "questions.json"), kListUnreadBusy)) << "the question list said nothing";

    holder.release();
    game.send("background\nquit\n");
    EXPECT_EQ(game.finish().status, 0);
    EXPECT_EQ(rows(data + "gamedata.db", "select count(*) from questions where type = 'beginner_c'"),
              std::vector<std::string>{"1"});
}

// The store's debug lines hold a question's answer: printed with --debug, never without.
TEST_F(HeldDatabaseCase, TheAnswerIsPrintedOnlyWithDebug)
{
    const std::string& answer = firstBeginner().answer;
    const ProgramRun plain = play(script::openFirstBeginner() + "quit\n");
    EXPECT_EQ(plain.status, 0);
    EXPECT_EQ(plain.out.find(answer), std::string::npos) << plain.out;

    std::vector<std::string> debugArgs = args();
    debugArgs.push_back("--debug");
    const ProgramRun debug = runNumberplace(debugArgs, script::openFirstBeginner() + "quit\n", dir);
    EXPECT_EQ(debug.status, 0);
    EXPECT_NE(debug.out.find(answer), std::string::npos) << debug.out;
}

}  // namespace
