// Both lists from the keyboard: the highlighted row, scrolling it into sight, opening it, and the
// keys of the list's buttons.
#include "MenusTour.h"

#include <cmath>

#include "store/TableQuestionResults.h"

class KeyboardLists : public MenusTour {
protected:
    // The row the keys' highlight stands on, or -1 when none is drawn.
    int highlightedRow() const
    {
        for (const Shown& node : nodes()) {
            if (node.name == "keyMark" && node.shown) {
                return static_cast<int>(std::lround((rowCentreY(0) - (node.y + 20)) / 40));
            }
        }
        return -1;
    }

    // Whether the whole row is inside the list's 404 points above y = 100.
    bool wholyInSight(int row) const
    {
        const float centre = rowCentreY(row);
        return centre - 20 >= 100 && centre + 20 <= 504;
    }
};

TEST_F(KeyboardLists, TheFirstDownShowsTheFirstRowAndEnterOpensTheRowShown)
{
    EXPECT_EQ(highlightedRow(), -1) << "no highlight before a key";
    run("key down");
    EXPECT_EQ(highlightedRow(), 1) << "Beginner, below the first heading";
    run("key down");
    EXPECT_EQ(highlightedRow(), 2);
    run("key enter\nwait 1");
    ASSERT_EQ(sceneName(), "QuestionSelect");
    EXPECT_TRUE(showsText("Basic"));

    EXPECT_EQ(highlightedRow(), -1) << "a new screen starts without it";
    run("key down\nkey down\nkey enter\nwait 1.5");
    ASSERT_EQ(sceneName(), "NumberPlace");
    run("tap @Button_back\nwait 0.3");
    press("Go Back");
    run("wait 1");
    ASSERT_EQ(sceneName(), "QuestionSelect");
    EXPECT_EQ(rowStar(1), "star_02.png") << "No. 2 was played";
    EXPECT_EQ(rowStar(2), "star_03.png");
}

TEST_F(KeyboardLists, PagesAndEndsScrollTheHighlightIntoSight)
{
    openCategory(kBeginnerRow);
    struct Step {
        const char* key;
        int row;
    };
    const Step steps[] = {
        {"pagedown", 10},  {"pagedown", 20}, {"end", 119}, {"up", 118}, {"pagedown", 119},
        {"pagedown", 119}, {"pageup", 109},  {"home", 0},  {"up", 0},   {"pageup", 0},
    };
    for (const Step& step : steps) {
        run(std::string("key ") + step.key);
        EXPECT_EQ(highlightedRow(), step.row) << step.key;
        EXPECT_TRUE(wholyInSight(step.row)) << step.key;
    }
    run("key end");
    EXPECT_EQ(listOffset(), 0) << "the list's end";
    run("key home");
    EXPECT_EQ(listOffset(), 404 - 40 * 120) << "the list's top";
}

TEST_F(KeyboardLists, HeadingsArePassedOverAndShowWithTheRowBelow)
{
    run("key up");
    EXPECT_EQ(highlightedRow(), 1) << "the first level, below the first heading";
    run("key end\nkey home");
    EXPECT_EQ(highlightedRow(), 1);
    EXPECT_TRUE(wholyInSight(0)) << "the heading over the first row";
    run("key pagedown\nkey pagedown\nkey end");
    EXPECT_EQ(highlightedRow(), 13) << "the all-reset row";
    run("key up");
    EXPECT_EQ(highlightedRow(), 11) << "over the bare bar";
    for (int i = 0; i < 5; ++i) {
        run("key up");
    }
    EXPECT_EQ(highlightedRow(), 5) << "over the second heading";
}

TEST_F(KeyboardLists, ATouchHidesTheHighlightAndTheKeysGoOnFromIt)
{
    run("key down\nkey down");
    run("tap 160 530");  // the title bar: nothing there to open
    EXPECT_EQ(sceneName(), "Select");
    EXPECT_EQ(highlightedRow(), -1);
    run("key down");
    EXPECT_EQ(highlightedRow(), 3) << "on from where it stood";

    // Scrolled away by the finger, the keys begin at the top row in sight.
    openCategory(kBeginnerRow);
    run("key down\nkey down\ntap 160 530");
    dragList(300);
    ASSERT_FALSE(wholyInSight(2));
    run("key enter");
    EXPECT_EQ(sceneName(), "QuestionSelect") << "Enter first only shows the highlight";
    EXPECT_EQ(highlightedRow(), 8) << "the first row wholly in sight";
}

TEST_F(KeyboardLists, EnterOnTheAllResetRowAsksAndADialogStopsTheKeys)
{
    run("key end\nkey enter\nwait 0.3");
    ASSERT_TRUE(showsText("Reset All")) << "the confirmation";
    run("key up\nkey home\nkey back\nwait 0.3");
    EXPECT_EQ(highlightedRow(), 13) << "the keys wait for the dialog";
    EXPECT_EQ(sceneName(), "Select") << "the back key too: the game does not end under the question";
    EXPECT_TRUE(showsText("Reset All"));
    run("key left\nkey enter\nwait 0.3");
    EXPECT_FALSE(showsText("Reset All")) << "Left chose Cancel";
    run("key up");
    EXPECT_EQ(highlightedRow(), 11);
}

TEST_F(KeyboardLists, TabFramesEachButtonInTurnAndEnterPressesIt)
{
    for (const char* button : {"Rate App", "Share", "More Apps", "Rate App"}) {
        run("key tab");
        EXPECT_EQ(framedButton(), button);
        EXPECT_EQ(highlightedRow(), -1) << "the rows' highlight gives way";
    }
    run("key shift+tab\nkey enter");
    EXPECT_EQ(hostCalls("openUrl"), 1u) << "More Apps";
    run("key down");
    EXPECT_EQ(framedButton(), "") << "the row keys go back to the rows";
    EXPECT_EQ(highlightedRow(), 1);

    openCategory(kOwnBeginnerRow);
    for (const char* button : {"Back", "Edit", "Delete All", "New Puzzle"}) {
        run("key tab");
        EXPECT_EQ(framedButton(), button);
    }
    run("key enter\nwait 0.3\nkey enter\nwait 0.3");
    EXPECT_EQ(listRows(), 1) << "New Puzzle, then the notice's OK";
    run("key shift+tab\nkey enter\nwait 0.3\nkey left\nkey enter\nwait 0.3");
    EXPECT_EQ(listRows(), 1) << "Delete All asked, and Cancel answered";
    run("key enter\nwait 0.3\nkey enter\nwait 0.3");
    EXPECT_EQ(listRows(), 0) << "asked again, and Delete answered";
}

TEST_F(KeyboardLists, RowsLostUnderTheHighlightLeaveTheKeysOnTheRowsThere)
{
    createOwnBeginnerQuestions(3);
    openCategory(kOwnBeginnerRow);
    run("key end");
    ASSERT_EQ(highlightedRow(), 2);
    press("Delete All");
    press("Delete");
    press("OK");
    ASSERT_EQ(listRows(), 0);
    run("key down\nkey enter\nkey end\nkey e\nkey delete\nwait 0.3");
    EXPECT_EQ(highlightedRow(), -1);
    EXPECT_EQ(sceneName(), "QuestionSelect");
    run("key e\nkey n\nwait 0.3\nkey enter\nwait 0.3\nkey down");
    EXPECT_EQ(highlightedRow(), 0) << "the one row left";
}

TEST_F(KeyboardLists, EditAndNewPuzzleHaveKeys)
{
    openCategory(kBeginnerRow);
    run("key n\nwait 0.3");
    EXPECT_EQ(listRows(), 120) << "a built-in list has no New Puzzle button";
    run("key e");
    EXPECT_TRUE(showsText("Reset")) << "edit mode";
    run("key e");
    EXPECT_FALSE(showsText("Reset"));

    run("key back\nwait 1");
    openCategory(kOwnBeginnerRow);
    run("key n\nwait 0.3");
    EXPECT_EQ(listRows(), 1);
    EXPECT_TRUE(showsText("A new puzzle has been added."));
    run("key n\nkey enter\nwait 0.5");
    EXPECT_EQ(listRows(), 1) << "the first Enter closes the notice, a second N waits for it";
    run("key n\nwait 0.3\nkey enter\nwait 0.5");
    EXPECT_EQ(listRows(), 2);
}

TEST_F(KeyboardLists, DeleteInEditModeResetsTheHighlightedRow)
{
    ASSERT_TRUE(TableQuestionResults::update(questionId("beginner", 2), 20, 1).ok());
    openCategory(kBeginnerRow);
    run("key down\nkey down\nkey down\nkey delete\nwait 0.3");
    EXPECT_FALSE(showsText("Reset the progress of No. 3?")) << "no reset buttons outside edit mode";
    run("key e\nkey backspace\nwait 0.3");
    ASSERT_TRUE(showsText("Reset the progress of No. 3?"));
    run("key enter\nwait 0.3");
    EXPECT_TRUE(showsText("Progress has been reset."));
    EXPECT_EQ(rowStar(2), "star_03.png");
}
