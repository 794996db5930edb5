// From the lists into play and back: the row the player left, the states and times it leaves
// behind, and the ads and review requests that clears bring on the way back.
#include "MenusTour.h"

#include <algorithm>

#include "engine/io/UserSettings.h"
#include "shell/storeAddresses.h"
#include "store/TableQuestionResults.h"
#include "store/TableQuestions.h"
#include "support/massTap.h"

namespace {

void setClearCount(int clears)
{
    engine::UserSettings& settings = engine::UserSettings::getInstance();
    settings.setIntegerForKey("clearCount", clears);
    settings.flush();
}

}  // namespace

class PlayRoundTrip : public MenusTour {
protected:
    void openQuestion(int row)
    {
        scrollToRow(row);
        tapRow(row);
        run("wait 1.5");
        ASSERT_EQ(sceneName(), "NumberPlace");
    }
    // Leaves an unfinished puzzle through the back button and its confirmation.
    void leavePlay()
    {
        run("tap @Button_back\nwait 0.3");
        press("Go Back");
        run("wait 1");
        ASSERT_EQ(sceneName(), "QuestionSelect");
    }
    // Fills every blank mass with its answer, as a player would, and leaves by the clear
    // dialog's button.
    void solveAndLeave(int questionId)
    {
        const QuestionPuzzle puzzle = TableQuestions::getQuestion(questionId).value();
        const std::string& question = puzzle.question;
        const std::string& answer = puzzle.answer;
        ASSERT_EQ(question.size(), 81u);
        std::string script;
        for (int mass = 0; mass < 81; ++mass) {
            if (question[mass] != '0') {
                continue;
            }
            script += tapMass(mass);
            script += std::string("tap @Button_") + answer[mass] + "\n";
        }
        run(script + "wait 1");
        press("OK");
        run("wait 1");
        ASSERT_EQ(sceneName(), "QuestionSelect");
    }
};

TEST_F(PlayRoundTrip, TheListComesBackAtTheRowThePlayerLeft)
{
    struct Case {
        int category;      // row on the category list
        int ownQuestions;  // questions to create first (0: the built-in list)
        int row;           // the question played, from 0
        float offset;      // the list's content offset on the way back
    };
    const Case cases[] = {
        {kBeginnerRow, 0, 24, 404 - 40 * (120 - 24)},  // No. 25 of 120 at the top
        {kBeginnerRow, 0, 117, 0},                     // No. 118: the end of the list
        {kOwnBeginnerRow, 60, 24, 404 - 40 * (60 - 24)},
        {kOwnBeginnerRow, 60, 57, 0},
        {kOwnBeginnerRow, 8, 5, 404 - 40 * 8},  // short lists start at their first row
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("row " + std::to_string(c.row) + " of a list of " +
                     std::to_string(c.ownQuestions ? c.ownQuestions : 120));
        stop();
        start();
        createOwnBeginnerQuestions(c.ownQuestions);
        openCategory(c.category);
        openQuestion(c.row);
        leavePlay();
        EXPECT_EQ(listOffset(), c.offset);
        EXPECT_EQ(rowTexts(c.row).at(0), "No. " + std::to_string(c.row + 1));
        EXPECT_EQ(rowStar(c.row), "star_02.png") << "being played";
        EXPECT_EQ(rowTexts(c.row).at(1), "00:00");
    }
}

TEST_F(PlayRoundTrip, AClearShowsItsTimeAndAStar)
{
    openCategory(kBeginnerRow);
    openQuestion(0);
    run("wait 64");  // a minute and a bit on the clock
    solveAndLeave(questionId("beginner", 0));

    const QuestionResult result = TableQuestionResults::findOneById(questionId("beginner", 0)).value();
    ASSERT_EQ(result.status, 2);
    const int seconds = static_cast<int>(result.time);
    EXPECT_GE(seconds, 64);
    char time[16];
    std::snprintf(time, sizeof time, "%02d:%02d", seconds / 60, seconds % 60);
    EXPECT_EQ(rowTexts(0), (Rows{"No. 1", time}));
    EXPECT_EQ(rowStar(0), "star_01.png");
    run("key back\nwait 1");
    EXPECT_EQ(rowTexts(1), (Rows{"Beginner", "1/120"}));
}

TEST_F(PlayRoundTrip, ClearsBringAnAdEverySecondTimeAndAReviewEveryTwentyThird)
{
    openCategory(kBeginnerRow);
    setClearCount(20);

    openQuestion(0);
    solveAndLeave(questionId("beginner", 0));  // clear 21
    EXPECT_EQ(hostCalls("showInterstitialAd"), 0u);

    openQuestion(1);
    solveAndLeave(questionId("beginner", 1));  // clear 22
    EXPECT_EQ(hostCalls("showInterstitialAd"), 1u);

    openQuestion(2);
    solveAndLeave(questionId("beginner", 2));  // clear 23: the review request, no ad
    EXPECT_EQ(hostCalls("showInterstitialAd"), 1u);
    EXPECT_TRUE(showsText("Enjoying NumberPlace? Please take a moment to rate it. Thank you!"));
    press("Rate Now");
    EXPECT_EQ(hostCalls(std::string("openUrl ") + kAppStorePage), 1u);

    setClearCount(45);
    openQuestion(3);
    solveAndLeave(questionId("beginner", 3));  // clear 46: accepted before, so only the ad
    EXPECT_EQ(hostCalls("showInterstitialAd"), 2u);
    EXPECT_FALSE(showsText("Enjoying NumberPlace? Please take a moment to rate it. Thank you!"));
}

TEST_F(PlayRoundTrip, ADeclinedReviewComesBackAndTheWaitingAdFollows)
{
    openCategory(kBeginnerRow);
    setClearCount(45);
    openQuestion(0);
    solveAndLeave(questionId("beginner", 0));  // clear 46: review and ad both due
    EXPECT_TRUE(showsText("Enjoying NumberPlace? Please take a moment to rate it. Thank you!"));
    EXPECT_EQ(hostCalls("showInterstitialAd"), 0u);
    press("Later");
    EXPECT_EQ(hostCalls("openUrl"), 0u);

    openQuestion(1);
    leavePlay();
    EXPECT_EQ(hostCalls("showInterstitialAd"), 1u) << "the ad waited for the next list";
    EXPECT_FALSE(engine::UserSettings::getInstance().getBoolForKey("reviewComplete"));
}

TEST_F(PlayRoundTrip, EveryEighthArrivalOnTheCategoryListShowsAnAd)
{
    // The start was the first arrival.
    for (int arrival = 2; arrival <= 16; ++arrival) {
        tapRow(kBeginnerRow);
        run("wait 1\nkey back\nwait 1");
        ASSERT_EQ(sceneName(), "Select");
        EXPECT_EQ(hostCalls("showInterstitialAd"), arrival >= 16  ? 2u
                                                   : arrival >= 8 ? 1u
                                                                  : 0u)
            << "arrival " << arrival;
    }
    EXPECT_EQ(engine::UserSettings::getInstance().getIntegerForKey("transCount"), 16);
}
