#include "play/rules/CheckSheet.h"

#include <gtest/gtest.h>

TEST(CheckSheet, StartsAtNoneAndCyclesCheckBatsuNone)
{
    CheckSheet sheet;
    EXPECT_EQ(sheet.changeState(4), CheckState::Check);
    EXPECT_EQ(sheet.changeState(4), CheckState::Batsu);
    EXPECT_EQ(sheet.getState(4), CheckState::Batsu);
    EXPECT_EQ(sheet.getState(5), CheckState::None);
    EXPECT_EQ(sheet.changeState(4), CheckState::None);
    for (int notADigit : {0, 10, -1}) {
        EXPECT_EQ(sheet.changeState(notADigit), CheckState::None);
        EXPECT_EQ(sheet.getState(notADigit), CheckState::None);
    }
    EXPECT_EQ(sheet.getStates(), CheckStates{});
}
