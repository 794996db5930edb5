// SIGKILL at any moment: during play nothing but the move in flight is lost, and during the
// first start nothing is left half made. The next start always plays on.
#include "FaultCase.h"

#include <chrono>
#include <csignal>
#include <random>
#include <thread>

namespace {

constexpr int kKills = 20;
// Moves overwrite these first blanks in turn with ever other digits, so every move is one more
// step of history and the board is never full.
constexpr int kMassesPlayed = 30;

std::string overwrite(int n)
{
    const Puzzle& puzzle = firstBeginner();
    const int mass = puzzle.blanks.at(size_t(n % kMassesPlayed));
    const float side = 320.0f / 9;
    const float x = (float(mass % 9) + 0.5f) * side;
    const float y = 508 - (float(mass / 9) + 0.5f) * side;
    return "tap " + std::to_string(x) + " " + std::to_string(y) + "\ntap @Button_" +
           std::to_string(n / kMassesPlayed % 9 + 1) + "\n";
}

class Kills : public FaultCase {
protected:
    // The saved history position of the first beginner question: the moves stored.
    int savedMoves() const
    {
        const auto point = rows(data + "gamedata.db", "select history_point from question_inputs where id = " +
                                                          std::to_string(firstBeginner().id));
        return point.empty() ? 0 : std::stoi(point.front());
    }

    std::mt19937 random{11};
};

TEST_F(Kills, DuringPlayLoseAtMostTheMoveInFlight)
{
    ASSERT_EQ(play("quit\n").status, 0);
    for (int kill = 0; kill < kKills; ++kill) {
        const int stored = savedMoves();
        RunningNumberplace game(args(), dir);
        const std::string marked = dir + "marked" + std::to_string(kill) + ".json";
        const int confirmed = 1 + int(random() % 6);
        const int unconfirmed = 1 + int(random() % 4);
        std::string lines = script::openFirstBeginner();
        for (int n = 0; n < confirmed; ++n)
            lines += overwrite(stored + n);
        game.send(lines + script::mark(marked));
        ASSERT_TRUE(appears(marked)) << "kill " << kill;
        lines.clear();
        for (int n = confirmed; n < confirmed + unconfirmed; ++n)
            lines += overwrite(stored + n);
        game.send(lines);
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 30000));
        game.signal(SIGKILL);
        EXPECT_EQ(game.finish().status, 128 + SIGKILL);

        ASSERT_EQ(integrity(data + "gamedata.db"), "ok") << "kill " << kill;
        const int saved = savedMoves();
        EXPECT_GE(saved, stored + confirmed) << "kill " << kill << " lost saved moves";
        EXPECT_LE(saved, stored + confirmed + unconfirmed) << "kill " << kill;
    }
    const ProgramRun after = play(script::openFirstBeginner() + "quit\n");
    EXPECT_EQ(after.status, 0) << after.err;
}

TEST_F(Kills, DuringTheFirstStartLeaveAGameThatStarts)
{
    for (int kill = 0; kill < kKills; ++kill) {
        const std::string folder = dir + "first" + std::to_string(kill) + "/";
        {
            RunningNumberplace game(args(folder), dir);
            std::this_thread::sleep_for(std::chrono::microseconds(random() % 120000));
            game.signal(SIGKILL);
            game.finish();
        }
        const ProgramRun next = play(script::openFirstBeginner() + script::move(0) + "quit\n", folder);
        EXPECT_EQ(next.status, 0) << "kill " << kill << ": " << next.err;
        EXPECT_EQ(integrity(folder + "gamedata.db"), "ok") << "kill " << kill;
        EXPECT_EQ(rows(folder + "gamedata.db", "select count(*) from questions where type = 'beginner'"),
                  std::vector<std::string>{"120"})
            << "kill " << kill;
        EXPECT_EQ(savedNumbers(folder), 1) << "kill " << kill;
    }
}

}  // namespace
