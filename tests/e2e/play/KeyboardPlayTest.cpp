// The play screen from the keyboard alone, through the real game: the arrows over the board,
// the digits, the eraser, the memo switch, undo and redo with their long press, and Enter and
// the back key in the dialogs; then the rows the moves leave.
#include "e2e/menus/MenusTour.h"

#include "store/TableQuestionInputs.h"
#include "store/TableQuestionResults.h"
#include "store/TableQuestions.h"

#include <map>
#include <string>

namespace {

constexpr int kCentreMass = 40;

// The arrow keys from mass `from` to mass `to`.
std::string arrows(int from, int to)
{
    std::string keys;
    for (int r = from / 9; r < to / 9; ++r)
        keys += "key down\n";
    for (int r = from / 9; r > to / 9; --r)
        keys += "key up\n";
    for (int c = from % 9; c < to % 9; ++c)
        keys += "key right\n";
    for (int c = from % 9; c > to % 9; --c)
        keys += "key left\n";
    return keys;
}

}  // namespace

class KeyboardPlay : public MenusTour {
protected:
    void SetUp() override
    {
        MenusTour::SetUp();
        tapRow(kBeginnerRow);
        run("wait 1");
        tapRow(0);
        run("wait 1.5");
        ASSERT_EQ(sceneName(), "NumberPlace");
        id = static_cast<int>(TableQuestions::getQuestionResults("beginner").value().at(0).id);
        const QuestionPuzzle puzzle = TableQuestions::getQuestion(id).value();
        question = puzzle.question;
        answer = puzzle.answer;
        for (int mass = 0; mass < 81; ++mass)
            if (question[mass] == '0')
                blanks.push_back(mass);
        // The first arrow stands on the centre.
        run("key right");
        at = kCentreMass;
    }

    // Walks the selection to `mass` with the arrows.
    void goTo(int mass)
    {
        run(arrows(at, mass));
        at = mass;
    }
    // The saved progress; nothing before the first move.
    std::string inputs() const { return TableQuestionInputs::findOneById(id).value().inputs; }
    long long historyPoint() const { return TableQuestionInputs::findOneById(id).value().historyPoint; }

    int id = 0;
    std::string question, answer;
    std::vector<int> blanks;
    int at = -1;
};

TEST_F(KeyboardPlay, AWholePuzzleIsSolvedWithTheKeysAlone)
{
    ASSERT_GE(blanks.size(), 3u);
    const int last = blanks.back();
    const char wrong = answer[last] == '9' ? '1' : static_cast<char>(answer[last] + 1);
    // A pencil mark by M, the switch back by Space; Delete and Backspace erase.
    goTo(blanks[0]);
    run(std::string("key m\nkey ") + answer[blanks[0]] + "\nkey space\nkey 9\nkey delete\nkey 8\nkey backspace");
    for (int mass : blanks) {
        if (mass == last)
            continue;
        goTo(mass);
        run(std::string("key ") + answer[mass]);
    }
    goTo(last);
    run(std::string("key ") + wrong + "\nwait 0.5");
    ASSERT_TRUE(showsText("Not quite! Some numbers are wrong."));
    run("key 5\nkey enter\nwait 0.3");  // the dialog takes no digit; Enter presses its OK
    ASSERT_FALSE(showsText("Not quite! Some numbers are wrong."));
    run(std::string("key ctrl+z\nkey ") + answer[last] + "\nwait 0.5");
    ASSERT_TRUE(showsText("Complete!"));
    EXPECT_EQ(TableQuestionResults::findOneById(id).value().status, 2);

    run("key enter\nwait 1");
    EXPECT_EQ(sceneName(), "QuestionSelect");
}

TEST_F(KeyboardPlay, AGivenMassCanBeStoodOnAndTheKeysChangeNothingThere)
{
    int given = -1;
    for (int mass : {kCentreMass, kCentreMass + 1, kCentreMass - 1, kCentreMass + 9, kCentreMass - 9})
        if (question[mass] != '0' && given < 0)
            given = mass;
    ASSERT_NE(given, -1) << "the puzzle has no given mass next to the centre";
    const std::string before = inputs();
    goTo(given);
    run("key 5\nkey delete\nkey ctrl+z");
    EXPECT_EQ(inputs(), before);
    EXPECT_EQ(historyPoint(), 0);

    // The edges hold the selection: far past the top-left corner it stands on mass 0.
    std::string far;
    for (int i = 0; i < 12; ++i)
        far += "key up\nkey left\n";
    run(far);
    at = 0;
    const int blank = blanks.front();
    goTo(blank);
    run(std::string("key ") + answer[blank]);
    EXPECT_NE(inputs().find("\"" + std::to_string(blank) + "\":{\"memo\":[],\"number\":\"" + answer[blank] + "\"}"),
              std::string::npos)
        << inputs();
}

TEST_F(KeyboardPlay, TabFramesACheckSheetDigitAndEnterStepsIt)
{
    const auto markOf = [this](int digit) {
        for (const Shown& node : nodes())
            if (node.name == "image_check" + std::to_string(digit))
                return node.shown ? node.image : std::string("hidden");
        return std::string("missing");
    };
    run("key tab\nkey tab\nkey tab");
    EXPECT_EQ(framedButton(), "button_check3");
    run("key enter");
    EXPECT_EQ(markOf(3), "images/check.png");
    run("key shift+tab\nkey enter\nkey enter");
    EXPECT_EQ(markOf(2), "images/batsu.png");
    EXPECT_EQ(markOf(3), "images/check.png");
    run("key shift+tab\nkey shift+tab\nkey enter");
    EXPECT_EQ(framedButton(), "button_check9") << "round from the first digit to the last";
    EXPECT_EQ(markOf(9), "images/check.png");
}

TEST_F(KeyboardPlay, UndoAndRedoHeldTakeAllStepsAndARepeatIsNoSecondMove)
{
    ASSERT_GE(blanks.size(), 2u);
    goTo(blanks[0]);
    run("keydown 5\nkeydown 5\nkeydown 5\nkeyup 5");  // held: the repeats do nothing
    EXPECT_EQ(historyPoint(), 1);
    goTo(blanks[1]);
    run("key 6\nkey 7");
    EXPECT_EQ(historyPoint(), 3);

    run("key ctrl+z");
    EXPECT_EQ(historyPoint(), 2);
    run("keydown ctrl+z\nwait 1.2\nkeyup ctrl+z");
    EXPECT_EQ(historyPoint(), 0);
    run("key ctrl+y");
    EXPECT_EQ(historyPoint(), 1);
    run("keydown ctrl+shift+z\nwait 1.2\nkeyup ctrl+shift+z");
    EXPECT_EQ(historyPoint(), 3);
    run("keydown ctrl+z\nwait 0.5\nkeyup ctrl+z");  // let go before the long press: one step
    EXPECT_EQ(historyPoint(), 2);
}

TEST_F(KeyboardPlay, TheBackKeyAsksAndEitherAnswerHasAKey)
{
    const std::string question = "Go back to the puzzle list? Your progress will be saved.";
    goTo(blanks.front());
    const std::string before = inputs();
    run("key back\nwait 0.3");
    ASSERT_TRUE(showsText(question));
    run("key back\nkey 5\nkey up\nkey 6\nwait 0.3");  // the question stays; the board takes no key
    EXPECT_TRUE(showsText(question));
    EXPECT_EQ(inputs(), before);
    run("key left\nkey enter\nwait 0.5");
    EXPECT_FALSE(showsText(question)) << "Left chose Cancel";
    EXPECT_EQ(sceneName(), "NumberPlace");
    run("key back\nwait 0.3\nkey tab\nkey tab\nkey enter\nwait 1");
    EXPECT_EQ(sceneName(), "QuestionSelect") << "Tab went round to Go Back";
}
