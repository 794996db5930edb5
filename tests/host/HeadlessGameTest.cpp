// The harness as other suites use it: the real game, its host calls and its files.
#include "host/HeadlessGame.h"
#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <filesystem>
#include <stdexcept>

namespace {

bool logged(const HeadlessGame& game, const std::string& prefix)
{
    const auto& log = game.hostLog();
    return std::any_of(log.begin(), log.end(), [&](const std::string& line) { return line.rfind(prefix, 0) == 0; });
}

TEST(HeadlessGame, CollectsTheGamesHostCalls)
{
    TemporaryDirectory folder;
    HeadlessGame game(folder.path());
    game.runScript("wait 1\ntap \"More Apps\"\ntap \"Share\"\nwait 0.1\n");
    EXPECT_TRUE(logged(game, "host: openUrl https://play.google.com/store/apps/developer?id="));
    EXPECT_TRUE(logged(game, "host: isAvailable 0"));
    EXPECT_TRUE(logged(game, "host: post 0 "));
}

TEST(HeadlessGame, HostOptionsReachTheGame)
{
    TemporaryDirectory folder;
    HostOptions options;
    options.writableDir = folder.path();
    options.noShare = true;
    options.missingHostMethods = {"openUrl"};
    HeadlessGame game(options);
    game.runScript("wait 1\ntap \"More Apps\"\ntap \"Share\"\nwait 0.1\n");
    EXPECT_FALSE(logged(game, "host: openUrl"));
    EXPECT_TRUE(logged(game, "host: isAvailable 0"));
    EXPECT_FALSE(logged(game, "host: post"));
}

TEST(HeadlessGame, PlaysOnlyInTheFolderGivenAndLeavesItsFilesThere)
{
    EXPECT_THROW(HeadlessGame(HostOptions{}), std::invalid_argument) << "never the player's own data folder";
    TemporaryDirectory folder;
    {
        HeadlessGame game(folder.path());
        EXPECT_EQ(game.writableDir(), folder.path());
    }
    EXPECT_TRUE(std::filesystem::exists(folder.path() + "gamedata.db"));
}

}  // namespace
