// The `numberplace` program itself, started as a player or CI would start it.
#include "VirtualDisplay.h"
#include "programRun.h"
#include "support/TemporaryDirectory.h"

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <thread>

namespace {

int lineCount(const std::string& text) { return int(std::count(text.begin(), text.end(), '\n')); }

// Width and height of a PNG file; 0 x 0 when it cannot be read.
std::pair<int, int> pictureSize(const std::string& path)
{
    SDL_Surface* picture = IMG_Load(path.c_str());
    if (!picture)
        return {0, 0};
    std::pair<int, int> size = {picture->w, picture->h};
    SDL_FreeSurface(picture);
    return size;
}

const std::pair<int, int> screenSize = {640, 1096};

// The seconds stored for the puzzle being played (status 1), or -1.
int savedPlayTime(const std::string& database)
{
    sqlite3* db = nullptr;
    int time = -1;
    if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* query = nullptr;
        sqlite3_prepare_v2(db, "SELECT time FROM question_results WHERE status = 1", -1, &query, nullptr);
        if (query && sqlite3_step(query) == SQLITE_ROW)
            time = sqlite3_column_int(query, 0);
        sqlite3_finalize(query);
    }
    sqlite3_close(db);
    return time;
}

bool appears(const std::string& path)
{
    for (int tries = 0; tries < 600 && !std::filesystem::exists(path); ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    return std::filesystem::exists(path);
}

class NumberplaceProgram : public testing::Test {
protected:
    ProgramRun run(std::vector<std::string> args, const std::string& input = "")
    {
        return runNumberplace(args, input, dir);
    }
    ProgramRun headless(const std::string& script, std::vector<std::string> more = {})
    {
        std::vector<std::string> args = {"--headless", "--writable-dir", dir + "data", "--script", "-"};
        args.insert(args.end(), more.begin(), more.end());
        return run(args, script);
    }

    TemporaryDirectory scratch;
    const std::string dir = scratch.path();
};

TEST_F(NumberplaceProgram, HelpListsTheFlags)
{
    ProgramRun help = run({"--help"});
    EXPECT_EQ(help.status, 0);
    for (const char* flag : {"--writable-dir", "--resources", "--lang", "--headless", "--script", "--scale",
                             "--no-share", "--without-host-method", "--help"})
        EXPECT_NE(help.out.find(flag), std::string::npos) << flag;
}

TEST_F(NumberplaceProgram, ABadFlagIsOneLineAndStatusTwo)
{
    const std::vector<std::vector<std::string>> cases = {
        {"--frobnicate"},   {"--scale", "-1"},         {"--lang"}, {"--without-host-method", "nothing"}, {"stray"},
        {"--lang", "e\nn"}, {"--script", "two\nlines"}};
    for (const auto& args : cases) {
        ProgramRun bad = run(args);
        EXPECT_EQ(bad.status, 2) << args[0];
        EXPECT_EQ(lineCount(bad.err), 1) << bad.err;
        EXPECT_EQ(bad.err.rfind("numberplace: ", 0), 0u) << bad.err;
    }
}

TEST_F(NumberplaceProgram, AMissingScriptIsStatusTwo)
{
    ProgramRun missing = run({"--headless", "--writable-dir", dir + "data", "--script", dir + "none.txt"});
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find("cannot read the script"), std::string::npos) << missing.err;
}

TEST_F(NumberplaceProgram, ABadScriptLineStopsTheRunNamingTheLine)
{
    ProgramRun bad = headless("wait 0.1\ntap 1\nshot " + dir + "never.png\n");
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.err.find("line 2 (\"tap 1\"): expected \"tap X Y\""), std::string::npos) << bad.err;
    EXPECT_FALSE(std::filesystem::exists(dir + "never.png"));
}

TEST_F(NumberplaceProgram, RunsHeadlessWithoutADisplayAndWritesItsData)
{
    ProgramRun ok = headless("wait 1\nshot first.png\nquit\nshot never.png\n");
    EXPECT_EQ(ok.status, 0) << ok.err;
    EXPECT_EQ(pictureSize(dir + "first.png"), screenSize);
    EXPECT_FALSE(std::filesystem::exists(dir + "never.png"));
    EXPECT_TRUE(std::filesystem::exists(dir + "data/gamedata.db"));
}

TEST_F(NumberplaceProgram, WithoutHomeTheDataGoesToTheAccountsHomeAndARelativeDataHomeIsIgnored)
{
    const passwd* account = getpwuid(getuid());
    ASSERT_NE(account, nullptr);
    const std::filesystem::path data = std::filesystem::path(account->pw_dir) / ".local/share/numberplace";
    if (std::filesystem::exists(data))
        GTEST_SKIP() << data << " holds a player's data; it is left alone";
    // The outermost folder the run makes, taken away again after it.
    std::filesystem::path made = data;
    while (!std::filesystem::exists(made.parent_path()))
        made = made.parent_path();

    ProgramRun ok = runNumberplace({"--headless"}, "", dir, {"HOME", "XDG_DATA_HOME=relative/data"});
    EXPECT_EQ(ok.status, 0) << ok.err;
    EXPECT_TRUE(std::filesystem::exists(data / "gamedata.db")) << data;
    // Nothing under the directory it was started from.
    EXPECT_FALSE(std::filesystem::exists(dir + ".local"));
    EXPECT_FALSE(std::filesystem::exists(dir + "relative"));
    std::filesystem::remove_all(made);
}

TEST_F(NumberplaceProgram, TwoRunsOfOneScriptWriteTheSameShotsAndDumps)
{
    // Into the first beginner puzzle, a number entered, time on the clock, a trip to the background.
    const std::string script =
        "wait 1\ntap 160 444\nwait 1\ntap 160 484\nwait 1.5\ntap 17.7 490\ntap 160 124\nhold 100 200 1.2\n"
        "wait 2.5\nshot one.png\ndump one.json\nbackground\nwait 3\nforeground\nwait 1\nshot two.png\n"
        "dump two.json\n";
    std::string first = dir + "first/", second = dir + "second/";
    std::filesystem::create_directories(first);
    std::filesystem::create_directories(second);
    for (const std::string& workDir : {first, second}) {
        ProgramRun ok =
            runNumberplace({"--headless", "--writable-dir", workDir + "data", "--script", "-"}, script, workDir);
        ASSERT_EQ(ok.status, 0) << ok.err;
    }
    for (const char* file : {"one.png", "one.json", "two.png", "two.json"}) {
        std::string a = readFile(first + file), b = readFile(second + file);
        EXPECT_FALSE(a.empty()) << file;
        EXPECT_TRUE(a == b) << file << " differs between the runs";
    }
    EXPECT_NE(readFile(first + "two.json").find("\"scene\": \"NumberPlace\""), std::string::npos);
}

TEST_F(NumberplaceProgram, OpensAWindowUnderADisplayAndShootsTheDesignArea)
{
    VirtualDisplay display;
    if (!display.isRunning())
        GTEST_SKIP() << "no Xvfb to open a window on";
    // The desktop's X and GL libraries keep memory to the end, so a sanitizer build checks this
    // run for memory errors but not for leaks; the headless runs check the game's own.
    ProgramRun ok = runNumberplace({"--writable-dir", dir + "data", "--scale", "1", "--script", "-"},
                                   "wait 0.5\nshot window.png\nquit\n", dir,
                                   {"DISPLAY=" + display.name(), "ASAN_OPTIONS=detect_leaks=0"});
    ASSERT_EQ(ok.status, 0) << ok.err;
    // The window is 320 x 548; the shot is still the design area at two pixels a point.
    EXPECT_EQ(pictureSize(dir + "window.png"), screenSize);
}

TEST_F(NumberplaceProgram, SigtermSavesThePuzzleBeingPlayedThenQuits)
{
    RunningNumberplace game({"--headless", "--writable-dir", dir + "data", "--script", "-"}, dir);
    // A number entered saves the puzzle at about 1 s on its clock; 6 s more pass before the signal.
    game.send(
        "wait 1\ntap 160 444\nwait 1\ntap 160 484\nwait 1.5\ntap 17.7 490\ntap 160 124\nwait 6\n"
        "shot ready.png\n");
    ASSERT_TRUE(appears(dir + "ready.png"));
    ASSERT_LT(savedPlayTime(dir + "data/gamedata.db"), 6);
    game.signal(SIGTERM);
    ProgramRun ended = game.finish();
    EXPECT_EQ(ended.status, 0) << ended.err;
    EXPECT_GE(savedPlayTime(dir + "data/gamedata.db"), 6);
}

}  // namespace
