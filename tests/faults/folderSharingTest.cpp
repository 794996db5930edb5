// One game per data folder, and a move that meets a brief lock by another program waits.
#include "FaultCase.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

namespace {

class FolderSharing : public FaultCase {};

TEST_F(FolderSharing, ASecondGameIsRefusedAndTheFirstLosesNothing)
{
    RunningNumberplace first(args(), dir);
    first.send(script::openFirstBeginner() + script::moves(0, 3) + script::mark(dir + "first.json"));
    ASSERT_TRUE(appears(dir + "first.json"));

    std::filesystem::create_directories(dir + "second/");
    const ProgramRun second =
        runNumberplace(args(), script::openFirstBeginner() + script::moves(10, 3) + "quit\n", dir + "second/");
    EXPECT_EQ(second.status, 1);
    EXPECT_EQ(std::count(second.err.begin(), second.err.end(), '\n'), 1) << second.err;
    EXPECT_NE(second.err.find("already using the data folder " + data), std::string::npos) << second.err;

    first.send(script::moves(3, 3) + "quit\n");
    const ProgramRun firstRun = first.finish();
    EXPECT_EQ(firstRun.status, 0);
    EXPECT_EQ(firstRun.err.find("store:"), std::string::npos) << firstRun.err;
    EXPECT_EQ(savedNumbers(), 6);

    // The folder is free again once the first game has gone.
    EXPECT_EQ(play("quit\n").status, 0);
}

TEST_F(FolderSharing, AMoveWaitsOutABriefLockByAnotherProgram)
{
    RunningNumberplace game(args(), dir);
    game.send(script::openFirstBeginner() + script::move(0) + script::mark(dir + "one.json"));
    ASSERT_TRUE(appears(dir + "one.json"));

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((data + "gamedata.db").c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    game.send(script::move(1) + script::mark(dir + "two.json"));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_FALSE(std::filesystem::exists(dir + "two.json")) << "the move did not wait for the lock";
    EXPECT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    ASSERT_TRUE(appears(dir + "two.json"));

    // Saved before the quit's own save could cover for it.
    EXPECT_EQ(savedNumbers(), 2);
    game.send("quit\n");
    const ProgramRun run = game.finish();
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err.find("locked"), std::string::npos) << run.err;
    EXPECT_TRUE(notices(dir + "two.json").empty());
}

}  // namespace
