// Play state that must outlive a kill or a reopening.
#include "FaultCase.h"

#include <picojson.h>

#include <algorithm>
#include <csignal>

namespace {

class PlayState : public FaultCase {
protected:
    // The saved inputs member of one mass of the first beginner question.
    picojson::value savedMass(int mass)
    {
        const auto inputs = rows(data + "gamedata.db",
                                 "select inputs from question_inputs where id = " + std::to_string(firstBeginner().id));
        picojson::value parsed;
        if (!inputs.empty())
            picojson::parse(parsed, inputs.front());
        return parsed.is<picojson::object>() ? parsed.get(std::to_string(mass)) : picojson::value();
    }

    // Whether the dump shows a label of `text` inside the mass on the board.
    static bool showsInMass(const std::string& dumpPath, int mass, const std::string& text)
    {
        constexpr double top = 508, side = 320.0 / 9;
        const double left = (mass % 9) * side, bottom = top - (mass / 9 + 1) * side;
        picojson::value dump;
        picojson::parse(dump, readFile(dumpPath));
        if (!dump.is<picojson::object>())
            return false;
        for (const auto& node : dump.get("nodes").get<picojson::array>()) {
            const double x = node.get("x").get<double>() + node.get("w").get<double>() / 2;
            const double y = node.get("y").get<double>() + node.get("h").get<double>() / 2;
            if (node.get("type").to_str() == "Label" && node.get("shown").get<bool>() &&
                node.get("text").to_str() == text && x > left && x < left + side && y > bottom && y < bottom + side) {
                return true;
            }
        }
        return false;
    }

    std::string checksSaved()
    {
        const auto checks = rows(data + "gamedata.db",
                                 "select checks from question_inputs where id = " + std::to_string(firstBeginner().id));
        return checks.empty() ? "" : checks.front();
    }
};

TEST_F(PlayState, CheckSheetMarksSurviveAKillWithNoMoveAfterThem)
{
    RunningNumberplace game(args(), dir);
    game.send(script::openFirstBeginner() + script::move(0) + script::mark(dir + "moved.json"));
    ASSERT_TRUE(appears(dir + "moved.json"));
    const std::string before = checksSaved();
    game.send("tap @button_check5\ntap @button_check7\n" + script::mark(dir + "marked.json"));
    ASSERT_TRUE(appears(dir + "marked.json"));
    game.signal(SIGKILL);
    game.finish();
    EXPECT_NE(checksSaved(), before) << "the marks were lost with the kill";
}

TEST_F(PlayState, PencilMarksUnderANumberComeBackAfterReopening)
{
    const Puzzle& puzzle = firstBeginner();
    const int mass = puzzle.blanks.front();
    const char memo = puzzle.answer[mass] == '3' ? '4' : '3';
    const char other = memo == '5' ? '6' : '5';
    const std::string selectMass = script::move(0).substr(0, script::move(0).find('\n') + 1);
    ASSERT_EQ(play(script::openFirstBeginner() + selectMass + "tap @Button_yosoku\ntap @Button_" + memo +
                   "\ntap @Button_yosoku\n" + script::move(0) + "quit\n")
                  .status,
              0);
    // Reopened: the number erased shows the memo again, and one more memo digit joins it.
    ASSERT_EQ(play(script::openFirstBeginner() + selectMass + "tap @Button_erase\n" +
                   script::mark(dir + "erased.json") + "tap @Button_yosoku\ntap @Button_" + other + "\nquit\n")
                  .status,
              0);
    EXPECT_TRUE(showsInMass(dir + "erased.json", mass, std::string(1, memo))) << "the hidden memo digit was lost";
    const picojson::value saved = savedMass(mass);
    ASSERT_TRUE(saved.is<picojson::object>());
    const auto& memos = saved.get("memo").get<picojson::array>();
    std::vector<std::string> digits;
    for (const auto& digit : memos)
        digits.push_back(digit.to_str());
    std::sort(digits.begin(), digits.end());
    EXPECT_EQ(digits, (std::vector<std::string>{std::string(1, memo), std::string(1, other)}));
}

}  // namespace
