#include "play/CheckSheet.h"
#include "play/playJson.h"

#include <gtest/gtest.h>

TEST(CheckSheet, StartsAtNoneAndCyclesCheckBatsuNone)
{
    CheckSheet sheet;
    EXPECT_EQ(sheet.checksText(), R"({"1":0,"2":0,"3":0,"4":0,"5":0,"6":0,"7":0,"8":0,"9":0})");
    EXPECT_EQ(sheet.changeState(4), CheckSheet::kCheck);
    EXPECT_EQ(sheet.changeState(4), CheckSheet::kBatsu);
    EXPECT_EQ(sheet.checksText(), R"({"1":0,"2":0,"3":0,"4":2,"5":0,"6":0,"7":0,"8":0,"9":0})");
    EXPECT_EQ(sheet.changeState(4), CheckSheet::kNone);
    EXPECT_EQ(sheet.getState(5), CheckSheet::kNone);
}

TEST(CheckSheet, RestoreReadsUnusableStatesAsNone)
{
    picojson::value stored;
    ASSERT_TRUE(playJson::parseText(R"({"1":1,"2":2.0,"3":"1","4":7,"5":-1,"6":1.5,"x":2})", stored));
    CheckSheet sheet;
    sheet.restore(stored);
    EXPECT_EQ(sheet.checksText(), R"({"1":1,"2":2,"3":0,"4":0,"5":0,"6":1,"7":0,"8":0,"9":0})");

    ASSERT_TRUE(playJson::parseText("[1,2]", stored));
    sheet.restore(stored);  // not an object: the sheet stays
    EXPECT_EQ(sheet.getState(1), CheckSheet::kCheck);
}
