#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/io/FileUtils.h"
#include "engine/io/UserSettings.h"
#include "shell/PromptPolicy.h"
#include "support/TemporaryDirectory.h"

namespace {

using Prompt = PromptPolicy::Prompt;

// A fresh installation's settings file in a directory of its own.
class PromptPolicyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::UserSettings::destroyInstance();
        engine::FileUtils::getInstance().setWritablePath(directory.path());
    }
    void TearDown() override { engine::UserSettings::destroyInstance(); }

    // Clears one puzzle and goes back to the question list: what does the list show?
    static Prompt clearAndReturn()
    {
        PromptPolicy::countClear();
        return PromptPolicy::takeDuePrompt();
    }

    TemporaryDirectory directory;
};

const char* name(Prompt prompt)
{
    switch (prompt) {
        case Prompt::none:
            return "none";
        case Prompt::review:
            return "review";
        case Prompt::ad:
            return "ad";
    }
    return "?";
}

TEST_F(PromptPolicyTest, ArrivalsShowAnAdEveryEighthTime)
{
    std::vector<int> adArrivals;
    for (int arrival = 1; arrival <= 24; ++arrival) {
        if (PromptPolicy::countArrival()) {
            adArrivals.push_back(arrival);
        }
    }
    EXPECT_EQ(adArrivals, (std::vector<int>{8, 16, 24}));
    EXPECT_EQ(engine::UserSettings::getInstance().getIntegerForKey("transCount"), 24);
}

TEST_F(PromptPolicyTest, ClearsGiveAdsEverySecondAndAReviewEveryTwentyThirdUntilAccepted)
{
    // The review request wins over a due ad, which then waits for the next list.
    for (int clear = 1; clear <= 47; ++clear) {
        const Prompt expected = clear % 23 == 0 ? Prompt::review : clear % 2 == 0 ? Prompt::ad : Prompt::none;
        EXPECT_STREQ(name(clearAndReturn()), name(expected)) << "after clear " << clear;
        if (clear == 46) {
            EXPECT_STREQ(name(PromptPolicy::takeDuePrompt()), "ad") << "the list after clear 46";
        }
        EXPECT_STREQ(name(PromptPolicy::takeDuePrompt()), "none") << "a second list after clear " << clear;
    }
}

TEST_F(PromptPolicyTest, AnAcceptedReviewIsNeverAskedAgain)
{
    for (int clear = 1; clear <= 22; ++clear) {
        clearAndReturn();
    }
    ASSERT_STREQ(name(clearAndReturn()), "review");
    PromptPolicy::acceptReview();
    for (int clear = 24; clear <= 69; ++clear) {
        const Prompt expected = clear % 2 == 0 ? Prompt::ad : Prompt::none;
        EXPECT_STREQ(name(clearAndReturn()), name(expected)) << "after clear " << clear;
    }
}

TEST_F(PromptPolicyTest, ADueAdWaitsAcrossCategoryArrivalsAndRestarts)
{
    PromptPolicy::countClear();
    PromptPolicy::countClear();
    for (int arrival = 1; arrival <= 3; ++arrival) {
        PromptPolicy::countArrival();
    }
    engine::UserSettings::destroyInstance();  // the game is closed and started again

    EXPECT_STREQ(name(PromptPolicy::takeDuePrompt()), "ad");
    engine::UserSettings& settings = engine::UserSettings::getInstance();
    EXPECT_EQ(settings.getIntegerForKey("clearCount"), 2);
    EXPECT_EQ(settings.getIntegerForKey("transCount"), 3);
    EXPECT_FALSE(settings.getBoolForKey("showAd"));
}

TEST_F(PromptPolicyTest, CountersAtTheirLargestValueStartAgainFromZero)
{
    // Only a damaged settings file holds such counts; counting on must not overflow.
    constexpr int largest = std::numeric_limits<int>::max();
    engine::UserSettings& settings = engine::UserSettings::getInstance();
    settings.setIntegerForKey("transCount", largest);
    settings.setIntegerForKey("clearCount", largest);

    EXPECT_TRUE(PromptPolicy::countArrival());
    PromptPolicy::countClear();
    EXPECT_EQ(settings.getIntegerForKey("transCount"), 0);
    EXPECT_EQ(settings.getIntegerForKey("clearCount"), 0);
}

}  // namespace
