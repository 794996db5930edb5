// At rest, gamedata.db alone is the whole database: a player who copies just that file keeps
// every move.
#include "FaultCase.h"

#include <filesystem>

namespace {

class RestingDatabase : public FaultCase {
protected:
    // How many numbers a copy of gamedata.db alone, without its log, holds.
    int numbersInCopyOfFileAlone()
    {
        const std::string copy = dir + "copy" + std::to_string(++copies) + "/";
        std::filesystem::create_directories(copy);
        std::filesystem::copy_file(data + "gamedata.db", copy + "gamedata.db");
        return savedNumbers(copy);
    }
    int copies = 0;
};

TEST_F(RestingDatabase, AfterQuittingTheFileAloneHoldsEveryMove)
{
    ASSERT_EQ(play(script::openFirstBeginner() + script::moves(0, 4) + "quit\n").status, 0);
    EXPECT_EQ(numbersInCopyOfFileAlone(), 4);
    std::error_code error;
    const auto logSize = std::filesystem::file_size(data + "gamedata.db-wal", error);
    EXPECT_TRUE(error || logSize == 0) << "the log still holds " << logSize << " bytes";
}

TEST_F(RestingDatabase, InTheBackgroundTheFileAloneHoldsEveryMove)
{
    RunningNumberplace game(args(), dir);
    game.send(script::openFirstBeginner() + script::moves(0, 3) + "background\n" + script::mark(dir + "away.json"));
    ASSERT_TRUE(appears(dir + "away.json"));
    EXPECT_EQ(numbersInCopyOfFileAlone(), 3);

    game.send("foreground\n" + script::move(3) + "quit\n");
    EXPECT_EQ(game.finish().status, 0);
    EXPECT_EQ(numbersInCopyOfFileAlone(), 4);
}

}  // namespace
