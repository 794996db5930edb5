// A damaged database is found at start, kept aside as it was, and what can still be read of
// the player's own rows goes on in a fresh copy.
#include "FaultCase.h"

#include <sqlite3.h>

#include <chrono>
#include <csignal>
#include <random>
#include <thread>

#include <filesystem>
#include <fstream>

namespace {

constexpr int kPageSize = 4096;
// A page deep inside the puzzle pool (questions_data), far from the player's rows.
constexpr int kPoolPage = 100;

class DamagedDatabase : public FaultCase {
protected:
    std::string database() const { return data + "gamedata.db"; }

    void write(const std::string& sql)
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(database().c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
        sqlite3_close(db);
    }

    void damagePage(int page)
    {
        std::fstream file(database(), std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(std::streamoff(page - 1) * kPageSize + 100);
        file << std::string(600, '\xff');
    }

    // The first start after the damage: the notices it shows at once.
    std::vector<std::string> startAndLook(const std::string& name)
    {
        const ProgramRun run = play("wait 0.5\n" + script::mark(dir + name) + "quit\n");
        EXPECT_EQ(run.status, 0) << run.err;
        return notices(dir + name);
    }
};

using Notices = std::vector<std::string>;

TEST_F(DamagedDatabase, IsKeptAsideAndThePlayersRowsGoOn)
{
    ASSERT_EQ(play(script::openFirstBeginner() + script::moves(0, 3) + "quit\n").status, 0);
    write(
        "insert into questions (type, question_data_id) values ('basic_c', 130);"
        "insert into question_results values (last_insert_rowid(), 75, 2)");
    const auto created = rows(database(), "select * from questions where type = 'basic_c'");
    ASSERT_EQ(created.size(), 1u);
    const auto results = rows(database(), "select * from question_results order by id");
    damagePage(kPoolPage);
    ASSERT_NE(integrity(database()), "ok");
    const std::string damaged = readFile(database());

    EXPECT_EQ(startAndLook("start.json"), Notices{kRecovered});
    EXPECT_EQ(readFile(database() + ".damaged"), damaged) << "the damaged file was not kept as it was";
    EXPECT_EQ(integrity(database()), "ok");
    EXPECT_EQ(savedNumbers(), 3);
    EXPECT_EQ(rows(database(), "select * from questions where type = 'basic_c'"), created);
    EXPECT_EQ(rows(database(), "select * from question_results order by id"), results);
    EXPECT_EQ(rows(database(), "select count(*) from questions_data"),
              rows("file:" NP_RESOURCES_DIR "/gamedata.db?immutable=1", "select count(*) from questions_data"));

    // Told once: the repaired file starts quietly, and play saves into it.
    EXPECT_EQ(startAndLook("again.json"), Notices{});
    EXPECT_FALSE(std::filesystem::exists(database() + ".damaged-2"));
    ASSERT_EQ(play(script::openFirstBeginner() + script::move(3) + "quit\n").status, 0);
    EXPECT_EQ(savedNumbers(), 4);
}

TEST_F(DamagedDatabase, AFileThatIsNoDatabaseIsKeptAndReplaced)
{
    std::filesystem::create_directories(data);
    const std::string garbage(8192, '\x5a');
    std::ofstream(database(), std::ios::binary) << garbage;

    EXPECT_EQ(startAndLook("start.json"), Notices{kRecovered});
    EXPECT_EQ(readFile(database() + ".damaged"), garbage);
    EXPECT_EQ(rows(database(), "select count(*) from questions where type = 'beginner'"),
              std::vector<std::string>{"120"});

    // A second damage later is kept beside the first.
    std::ofstream(database(), std::ios::binary | std::ios::trunc) << garbage;
    EXPECT_EQ(startAndLook("later.json"), Notices{kRecovered});
    EXPECT_EQ(readFile(database() + ".damaged-2"), garbage);
}

// Ended before the notice could show (the first frame), the game tells of the repair next start.
TEST_F(DamagedDatabase, TheRepairIsToldNextTimeWhenTheGameEndedBeforeItShowed)
{
    std::filesystem::create_directories(data);
    std::ofstream(database(), std::ios::binary) << std::string(8192, '\x5a');
    ASSERT_EQ(play("quit\n").status, 0);
    ASSERT_TRUE(std::filesystem::exists(database() + ".damaged"));
    EXPECT_EQ(startAndLook("next.json"), Notices{kRecovered});
    EXPECT_EQ(startAndLook("then.json"), Notices{});
}

// Killed at any moment of the start that repairs, the game tells of the repair at a later start
// unless it had already shown the notice.
TEST_F(DamagedDatabase, AKillRightAfterTheRepairDoesNotLoseItsNotice)
{
    std::mt19937 random{23};
    for (int kill = 0; kill < 8; ++kill) {
        SCOPED_TRACE(kill);
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        std::ofstream(database(), std::ios::binary) << std::string(8192, '\x5a');
        {
            RunningNumberplace game(args(), dir);
            std::this_thread::sleep_for(std::chrono::microseconds(random() % 150000));
            game.signal(SIGKILL);
            game.finish();
        }
        const bool untold = std::filesystem::exists(database() + ".repaired") || readFile(database()).size() == 8192;
        const Notices next = startAndLook("next" + std::to_string(kill) + ".json");
        if (untold) {
            EXPECT_EQ(next, Notices{kRecovered});
        }
        EXPECT_FALSE(std::filesystem::exists(database() + ".repaired"));
    }
}

}  // namespace
