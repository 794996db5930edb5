// A category's question list: states and times, edit mode and resets, the player's own questions.
#include "MenusTour.h"

#include <algorithm>

#include <sqlite3.h>

#include "store/DatabaseExtra.h"
#include "store/TableQuestionInputs.h"
#include "store/TableQuestionResults.h"
#include "store/TableQuestions.h"

class QuestionList : public MenusTour {
protected:
    // The picture the Edit button shows.
    std::string editButtonImage() const
    {
        for (const Shown& node : nodes()) {
            if (node.name == "edit") {
                return node.image;
            }
        }
        return "";
    }

    // The right edge of the node showing `text` or `image` in list row `row`.
    float rightEdgeInRow(int row, const std::string& textOrImage) const
    {
        const float bottom = rowCentreY(row) - 20;
        for (const Shown& node : nodes()) {
            if ((node.text == textOrImage || node.image == textOrImage) && node.y >= bottom && node.y < bottom + 40) {
                return node.x + node.w;
            }
        }
        return -1;
    }
};

TEST_F(QuestionList, RowsShowTheirStateAndClearTime)
{
    EXPECT_TRUE(TableQuestionResults::update(questionId("beginner", 0), 62 * 60 + 5, 2).ok());
    EXPECT_TRUE(TableQuestionResults::update(questionId("beginner", 1), 102 * 60 + 5, 2).ok());
    EXPECT_TRUE(TableQuestionResults::update(questionId("beginner", 2), 75, 1).ok());
    openCategory(kBeginnerRow);

    EXPECT_TRUE(showsText("Beginner")) << "the title";
    EXPECT_EQ(listRows(), 120);
    struct Case {
        int row;
        Rows texts;
        std::string star;
    };
    const Case cases[] = {
        {0, {"No. 1", "62:05"}, "star_01.png"},
        {1, {"No. 2", "102:05"}, "star_01.png"},
        {2, {"No. 3", "00:00"}, "star_02.png"},  // started: no time yet
        {3, {"No. 4", "00:00"}, "star_03.png"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rowTexts(c.row), c.texts) << "row " << c.row;
        EXPECT_EQ(rowStar(c.row), c.star) << "row " << c.row;
    }
}

TEST_F(QuestionList, OnlyThePlayersOwnListsCanGrowAndBeEmptied)
{
    openCategory(kBeginnerRow);
    EXPECT_TRUE(showsText("Back"));
    EXPECT_TRUE(showsText("Edit"));
    EXPECT_FALSE(showsText("New Puzzle"));
    EXPECT_FALSE(showsText("Delete All"));
    run("key back\nwait 1");
    openCategory(kOwnBeginnerRow);
    EXPECT_TRUE(showsText("Edit"));
    EXPECT_TRUE(showsText("New Puzzle"));
    EXPECT_TRUE(showsText("Delete All"));
    EXPECT_EQ(listRows(), 0);
}

TEST_F(QuestionList, EditModeMakesRoomForResetButtonsAndKeepsTheScrollPosition)
{
    openCategory(kBeginnerRow);
    scrollToRow(30);
    const float offset = listOffset();
    EXPECT_EQ(editButtonImage(), "buttonNav.png");
    run("tap @edit\nwait 0.1");
    EXPECT_EQ(editButtonImage(), "buttonNavOn.png") << "the button stays held down while the mode is on";
    EXPECT_EQ(listOffset(), offset);
    EXPECT_EQ(rightEdgeInRow(30, "00:00"), 220);
    EXPECT_EQ(rightEdgeInRow(30, "star_03.png"), 250);
    EXPECT_EQ(rightEdgeInRow(30, "Reset"), 317);

    run("tap @edit\nwait 0.1");
    EXPECT_EQ(editButtonImage(), "buttonNav.png");
    EXPECT_EQ(listOffset(), offset);
    EXPECT_EQ(rightEdgeInRow(30, "00:00"), 280);
    EXPECT_EQ(rightEdgeInRow(30, "star_03.png"), 310);
    EXPECT_EQ(rightEdgeInRow(30, "Reset"), -1);
}

TEST_F(QuestionList, ResettingOneRowErasesItsProgressOnly)
{
    const int third = questionId("beginner", 2);
    const int fourth = questionId("beginner", 3);
    EXPECT_TRUE(TableQuestionResults::update(third, 300, 2).ok());
    EXPECT_TRUE(TableQuestionInputs::update(third, "{}", "[]", "{}", 0).ok());
    EXPECT_TRUE(TableQuestionResults::update(fourth, 20, 1).ok());
    openCategory(kBeginnerRow);
    ASSERT_EQ(rowStar(2), "star_01.png");

    run("tap @edit\nwait 0.1\ntap 290 " + std::to_string(rowCentreY(2)) + "\nwait 0.3");
    EXPECT_TRUE(showsText("Reset the progress of No. 3?"));
    press("Reset");
    EXPECT_TRUE(showsText("Progress has been reset."));
    press("OK");

    EXPECT_EQ(rowStar(2), "star_03.png");
    EXPECT_EQ(rowTexts(2), (Rows{"No. 3", "00:00"}));
    EXPECT_EQ(listRows(), 120) << "the question stays";
    EXPECT_FALSE(TableQuestionResults::findOneById(third).value().found);
    EXPECT_FALSE(TableQuestionInputs::findOneById(third).value().found);
    EXPECT_EQ(rowStar(3), "star_02.png") << "the next row keeps its progress";
    EXPECT_EQ(rightEdgeInRow(3, "Reset"), 317) << "edit mode stays on";
}

TEST_F(QuestionList, CancellingAResetKeepsTheProgress)
{
    const int first = questionId("beginner", 0);
    EXPECT_TRUE(TableQuestionResults::update(first, 300, 2).ok());
    openCategory(kBeginnerRow);
    run("tap @edit\nwait 0.1\ntap 290 " + std::to_string(rowCentreY(0)) + "\nwait 0.3");
    const float offset = listOffset();
    run("wheel 160 300 -2\nwait 0.1");
    EXPECT_EQ(listOffset(), offset) << "the list behind the question does not scroll";
    press("Cancel");
    EXPECT_EQ(rowStar(0), "star_01.png");
    EXPECT_TRUE(TableQuestionResults::findOneById(first).value().found);
}

TEST_F(QuestionList, AnOwnListTakesUpTo100Questions)
{
    createOwnBeginnerQuestions(98);
    openCategory(kOwnBeginnerRow);
    ASSERT_EQ(listRows(), 98);

    for (int expected : {99, 100}) {
        press("New Puzzle");
        EXPECT_TRUE(showsText("A new puzzle has been added."));
        press("OK");
        EXPECT_EQ(listRows(), expected);
        EXPECT_EQ(listOffset(), 0) << "the end of the list, with the new question";
        EXPECT_EQ(rowTexts(expected - 1), (Rows{"No. " + std::to_string(expected), "00:00"}));
    }

    press("New Puzzle");
    EXPECT_TRUE(showsText("This list is full. It holds up to 100 puzzles."));
    press("OK");
    EXPECT_EQ(listRows(), 100);
    EXPECT_EQ(TableQuestions::getCount("beginner_c").value().total, 100) << "nothing stored";
}

TEST_F(QuestionList, ALevelWithoutPuzzlesToDrawFromAddsNothing)
{
    createOwnBeginnerQuestions(2);
    // A damaged database: the beginner pool is gone.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(DatabaseExtra::getDbPath().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "DELETE FROM questions_data WHERE type = 'beginner'", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    openCategory(kOwnBeginnerRow);

    press("New Puzzle");
    EXPECT_FALSE(showsText("A new puzzle has been added."));
    EXPECT_EQ(listRows(), 2);
    EXPECT_EQ(TableQuestions::getCount("beginner_c").value().total, 2) << "no row pointing at no puzzle";
}

TEST_F(QuestionList, ANewQuestionInAShortListLeavesTheListAtItsTop)
{
    openCategory(kOwnBeginnerRow);
    press("New Puzzle");
    press("OK");
    EXPECT_EQ(listRows(), 1);
    EXPECT_EQ(rowTexts(0), (Rows{"No. 1", "00:00"}));
    EXPECT_EQ(rowCentreY(0), 484) << "first row at the top of the list";
    const int id = questionId("beginner_c", 0);
    EXPECT_GT(TableQuestions::getQuestion(id).value().question.size(), 0u) << "drawn from the level's puzzles";
}

TEST_F(QuestionList, DeletingOwnQuestionsTakesTheirProgressAlong)
{
    createOwnBeginnerQuestions(3);
    const int own = questionId("beginner_c", 1);
    EXPECT_TRUE(TableQuestionResults::update(own, 50, 2).ok());
    EXPECT_TRUE(TableQuestionInputs::update(own, "{}", "[]", "{}", 0).ok());
    const int builtIn = questionId("beginner", 0);
    EXPECT_TRUE(TableQuestionResults::update(builtIn, 70, 2).ok());
    openCategory(kOwnBeginnerRow);
    ASSERT_EQ(listRows(), 3);

    press("Delete All");
    EXPECT_TRUE(showsText("Delete all of your Beginner puzzles and their progress?"));
    press("Delete");
    EXPECT_TRUE(showsText("Your puzzles have been deleted."));
    press("OK");

    EXPECT_EQ(listRows(), 0);
    EXPECT_FALSE(TableQuestionResults::findOneById(own).value().found);
    EXPECT_FALSE(TableQuestionInputs::findOneById(own).value().found);
    EXPECT_TRUE(TableQuestionResults::findOneById(builtIn).value().found) << "built-in progress stays";

    run("key back\nwait 1");
    EXPECT_EQ(rowTexts(1), (Rows{"Beginner", "1/120"}));
}

TEST_F(QuestionList, BackButtonAndBackKeyReturnToTheCategoryList)
{
    for (const char* back : {"tap @back", "key back"}) {
        openCategory(kBeginnerRow);
        run(std::string(back) + "\nwait 1");
        EXPECT_EQ(sceneName(), "Select") << back;
        EXPECT_FALSE(game->hasEnded()) << back;
    }
}

TEST_F(QuestionList, AFlickGlidesOnAndAPullPastTheTopSpringsBack)
{
    openCategory(kBeginnerRow);
    const float top = listOffset();
    ASSERT_EQ(top, 404 - 120 * 40);

    run("down 160 200\nmove 160 240\nmove 160 280\nmove 160 320\nup 160 320");
    const float released = listOffset();
    run("wait 0.2");
    const float gliding = listOffset();
    EXPECT_GT(gliding, released + 40) << "the list glides on after the finger lifts";
    run("wait 3");
    const float rest = listOffset();
    EXPECT_GT(rest, gliding);
    run("wait 0.5");
    EXPECT_EQ(listOffset(), rest) << "and comes to rest";

    dragList(-(rest - top) - 120);  // back to the top and 120 points beyond
    EXPECT_EQ(listOffset(), top) << "springs back to the top";
    run("down 160 400\nmove 160 300\nmove 160 200\nwait 0.2");
    EXPECT_LT(listOffset(), top) << "past the top, held by the finger";
    EXPECT_GT(listOffset(), top - 200) << "following only part of the way";
    run("up 160 200\nwait 1");
    EXPECT_EQ(listOffset(), top);
}
