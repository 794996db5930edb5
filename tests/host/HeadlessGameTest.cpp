// The harness as other suites use it: the real game, its host calls and its files.
#include "host/HeadlessGame.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <filesystem>

namespace {

bool logged(const HeadlessGame& game, const std::string& prefix)
{
    const auto& log = game.hostLog();
    return std::any_of(log.begin(), log.end(), [&](const std::string& line) { return line.rfind(prefix, 0) == 0; });
}

TEST(HeadlessGame, CollectsTheGamesHostCalls)
{
    HeadlessGame game;
    game.runScript("wait 1\ntap \"More Apps\"\ntap \"Share\"\nwait 0.1\n");
    EXPECT_TRUE(logged(game, "host: openUrl https://play.google.com/store/apps/developer?id="));
    EXPECT_TRUE(logged(game, "host: isAvailable 0"));
    EXPECT_TRUE(logged(game, "host: post 0 "));
}

TEST(HeadlessGame, HostOptionsReachTheGame)
{
    HostOptions options;
    options.noShare = true;
    options.missingHostMethods = {"openUrl"};
    HeadlessGame game(options);
    game.runScript("wait 1\ntap \"More Apps\"\ntap \"Share\"\nwait 0.1\n");
    EXPECT_FALSE(logged(game, "host: openUrl"));
    EXPECT_TRUE(logged(game, "host: isAvailable 0"));
    EXPECT_FALSE(logged(game, "host: post"));
}

TEST(HeadlessGame, KeepsOnlyAWritableDirectoryGivenToIt)
{
    std::string made;
    {
        HeadlessGame game;
        made = game.writableDir();
        EXPECT_EQ(made.back(), '/');
        EXPECT_TRUE(std::filesystem::exists(made + "gamedata.db"));
    }
    EXPECT_FALSE(std::filesystem::exists(made));

    HostOptions options;
    options.writableDir = made;
    {
        HeadlessGame game(options);
        EXPECT_EQ(game.writableDir(), made);
    }
    EXPECT_TRUE(std::filesystem::exists(made + "gamedata.db"));
    std::filesystem::remove_all(made);
}

}  // namespace
