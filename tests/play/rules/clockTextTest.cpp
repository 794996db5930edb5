/*
 * Checks that seconds become minutes and seconds, two digits each at least, with minutes running
 * on past 99.
 */
#include "play/rules/clockText.h"

#include <gtest/gtest.h>

TEST(ClockText, MinutesAndSecondsWithTwoDigitsAtLeast)
{
    const std::pair<int64_t, const char*> cases[] = {
        {0, "00:00"}, {65, "01:05"}, {187, "03:07"}, {5999, "99:59"}, {6000, "100:00"}, {6005, "100:05"},
    };
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(clockText(seconds), text) << seconds;
}
