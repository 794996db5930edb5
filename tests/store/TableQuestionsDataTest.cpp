#include "StoreTest.h"

#include <set>

#include "store/TableQuestionsData.h"
#include "store/storeDebugLines.h"

namespace {

class TableQuestionsDataTest : public StoreTest {
protected:
    PoolPuzzle draw(const std::string& key)
    {
        setStoreDebugLines(true);
        testing::internal::CaptureStdout();
        PoolPuzzle puzzle = TableQuestionsData::getQuestionData(key).value();
        lastTrace = testing::internal::GetCapturedStdout();
        setStoreDebugLines(false);
        return puzzle;
    }

    std::string lastTrace;
};

TEST_F(TableQuestionsDataTest, DrawsOnlyPuzzlesOfTheKey)
{
    EXPECT_EQ(draw("expert"), (PoolPuzzle{true, 4, "expert", puzzleText('7'), puzzleText('8')}));
    EXPECT_EQ(lastTrace, "4|expert|" + puzzleText('7') + "|" + puzzleText('8') + "\r\n");

    std::set<int> drawn;
    for (int i = 0; i < 200; ++i) {
        drawn.insert(draw("beginner").id);
    }
    EXPECT_EQ(drawn, (std::set<int>{1, 2}));
}

TEST_F(TableQuestionsDataTest, AKeyWithoutPuzzlesGivesAnEmptyRow)
{
    for (const char* key : {"advanced", "beginner_c", "x' OR '1'='1"}) {
        EXPECT_EQ(draw(key), PoolPuzzle{}) << key;
        EXPECT_EQ(lastTrace, "") << key;
    }
}

}  // namespace
