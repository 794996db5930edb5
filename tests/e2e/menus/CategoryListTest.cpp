// The category list as a player meets it: counts, the buttons below, the all-reset, the back key.
#include "MenusTour.h"

#include <algorithm>

#include "shell/storeAddresses.h"
#include "store/TableQuestionInputs.h"
#include "store/TableQuestionResults.h"
#include "store/TableQuestions.h"

namespace {

const char* const kLevels[] = {"Beginner", "Basic", "Standard", "Advanced", "Expert"};

}  // namespace

class CategoryList : public MenusTour {
protected:
    // Gives the beginner level 3 cleared and 1 started question, and the player's own beginner
    // list two questions, one of them cleared.
    static void playSomeQuestions()
    {
        for (int row = 0; row < 3; ++row) {
            EXPECT_TRUE(TableQuestionResults::update(questionId("beginner", row), 100 + row, 2).ok());
        }
        EXPECT_TRUE(TableQuestionResults::update(questionId("beginner", 3), 5, 1).ok());
        EXPECT_TRUE(TableQuestionInputs::update(questionId("beginner", 3), "{}", "[]", "{}", 0).ok());
        createOwnBeginnerQuestions(2);
        EXPECT_TRUE(TableQuestionResults::update(questionId("beginner_c", 0), 42, 2).ok());
    }
    // The category list is built anew, as on the way back from a question list.
    void revisit()
    {
        openCategory(kBeginnerRow);
        run("key back\nwait 1");
        ASSERT_EQ(sceneName(), "Select");
    }
};

TEST_F(CategoryList, AFreshStartShowsEveryLevelUntouched)
{
    EXPECT_EQ(sceneName(), "Select");
    EXPECT_EQ(listRows(), 14);
    EXPECT_TRUE(showsText("Puzzles")) << "the title";
    EXPECT_EQ(rowTexts(0), Rows{"Puzzles"});
    EXPECT_EQ(rowTexts(6), Rows{"My Puzzles"});
    for (int level = 0; level < 5; ++level) {
        EXPECT_EQ(rowTexts(1 + level), (Rows{kLevels[level], "0/120"}));
    }
    dragList(300);
    for (int level = 0; level < 5; ++level) {
        EXPECT_EQ(rowTexts(7 + level), (Rows{kLevels[level], "0/0"}));
    }
    EXPECT_EQ(rowTexts(12), Rows{});
    EXPECT_EQ(rowTexts(13), Rows{"Reset All Progress"});
}

TEST_F(CategoryList, CountsShowClearedOverListedQuestions)
{
    playSomeQuestions();
    revisit();
    EXPECT_EQ(rowTexts(1), (Rows{"Beginner", "3/120"}));
    dragList(300);
    EXPECT_EQ(rowTexts(7), (Rows{"Beginner", "1/2"}));
}

TEST_F(CategoryList, OnlyCategoryRowsLightUpUnderTheFinger)
{
    using Color = std::vector<int>;
    struct Case {
        int row;
        Color underFinger;
    };
    const Color card{255, 253, 248}, ink{43, 45, 66}, light{207, 230, 234};
    for (const Case& c : {Case{0, ink}, Case{1, light}, Case{6, ink}}) {
        SCOPED_TRACE("row " + std::to_string(c.row));
        const float y = rowCentreY(c.row);
        const auto background = [&] {
            for (const Shown& node : nodes()) {
                if (node.name == "background" && node.type == "ColorLayer" && node.y == y - 20) {
                    return node.color;
                }
            }
            return Color{};
        };
        run("down 40 " + std::to_string(y));
        EXPECT_EQ(background(), c.underFinger);
        run("cancel 40 " + std::to_string(y));
        EXPECT_EQ(background(), c.row == 1 ? card : ink);
    }
}

TEST_F(CategoryList, TouchingAHeadingDoesNothing)
{
    for (int row : {0, 6}) {
        tapRow(row);
        run("wait 1");
        EXPECT_EQ(sceneName(), "Select") << "row " << row;
    }
    dragList(300);
    tapRow(12);
    run("wait 1");
    EXPECT_EQ(sceneName(), "Select") << "the bare bar";
}

TEST_F(CategoryList, AllResetErasesProgressKeepsQuestionsAndTheScrollPosition)
{
    playSomeQuestions();
    revisit();
    dragList(300);
    const float end = listOffset();
    ASSERT_NE(end, 404 - 560) << "scrolled away from the top";
    tapRow(13);
    run("wait 0.3");
    EXPECT_TRUE(showsText("Reset all progress? Saved games and clear times will be erased."));
    press("Reset All");
    EXPECT_TRUE(showsText("Progress has been reset."));
    press("OK");

    EXPECT_EQ(listOffset(), end) << "the list did not jump";
    EXPECT_EQ(rowTexts(7), (Rows{"Beginner", "0/2"})) << "own questions stay, without progress";
    dragList(-400);
    EXPECT_EQ(rowTexts(1), (Rows{"Beginner", "0/120"}));
    EXPECT_FALSE(TableQuestionInputs::findOneById(questionId("beginner", 3)).value().found);
    EXPECT_FALSE(TableQuestionResults::findOneById(questionId("beginner_c", 0)).value().found);
}

TEST_F(CategoryList, CancellingTheAllResetKeepsEverything)
{
    playSomeQuestions();
    dragList(300);
    tapRow(13);
    run("wait 0.3");
    press("Cancel");
    EXPECT_TRUE(TableQuestionResults::findOneById(questionId("beginner", 0)).value().found);
}

TEST_F(CategoryList, TheButtonsOpenTheStorePagesAndShareTheApp)
{
    press("More Apps");
    press("Rate App");
    press("Share");
    const std::vector<std::string>& log = game->hostLog();
    const auto logged = [&](const std::string& line) { return std::find(log.begin(), log.end(), line) != log.end(); };
    EXPECT_TRUE(logged(std::string("host: openUrl ") + kDeveloperStorePage));
    EXPECT_TRUE(logged(std::string("host: openUrl ") + kAppStorePage));
    EXPECT_TRUE(logged("host: post 0 I'm playing NumberPlace, a relaxing Sudoku game! #NumberPlace"))
        << "the text alone, without an image";
    EXPECT_EQ(sceneName(), "Select");
}

TEST_F(CategoryList, WithoutSharingTheShareButtonDoesNothing)
{
    game.reset();
    HostOptions options;
    options.writableDir = scratch.path() + "without-sharing/";
    options.language = "en";
    options.noShare = true;
    game = std::make_unique<HeadlessGame>(options);
    run("wait 1");
    press("Share");
    EXPECT_EQ(hostCalls("post"), 0u);
    EXPECT_FALSE(showsText("I'm playing NumberPlace, a relaxing Sudoku game! #NumberPlace"));
}

TEST_F(CategoryList, TheBackKeyEndsTheGame)
{
    run("key back");
    EXPECT_TRUE(game->hasEnded());
}

TEST_F(CategoryList, TheScrollBarShowsTheShareInSightAndFades)
{
    const auto bar = [this] {
        const auto all = nodes();
        const auto found = std::find_if(all.begin(), all.end(), [](const Shown& node) {
            return node.type == "NineSliceSprite" && node.image == "scrollbar_vertical.png";
        });
        return found == all.end() ? Shown{} : *found;
    };
    EXPECT_EQ(bar().w, 0) << "collapsed a while after the screen appeared";
    run("down 160 300\nmove 160 310\nmove 160 320\nwait 0.1");
    const Shown shown = bar();
    EXPECT_NEAR(shown.h, 291.46, 0.01);
    EXPECT_NEAR(shown.w, 3, 0.01);
    EXPECT_NEAR(shown.x + shown.w / 2, 317, 0.01);
    run("up 160 320\nwait 0.6");
    EXPECT_EQ(bar().w, 0) << "0.5 s after the list came to rest";
}
