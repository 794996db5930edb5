#include "board/views/NumberMassLayer.h"

#include "engine/core/AutoreleasePool.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The memo digits the cell shows: text set and label visible.
std::string shownMemo(const NumberMassLayer* cell)
{
    std::string digits;
    for (const engine::Label* label : cell->getMemoNumberLabels()) {
        if (!label->getString().empty() && label->isVisible())
            digits += label->getString();
    }
    return digits;
}

std::string memoText(const NumberMassLayer* cell)
{
    std::string digits;
    for (const engine::Label* label : cell->getMemoNumberLabels())
        digits += label->getString();
    return digits;
}

engine::Color3B numberColor(const NumberMassLayer* cell) { return cell->getNumberLabel()->getTextColor().rgb(); }

class NumberMassLayerTest : public testing::Test {
protected:
    void SetUp() override
    {
        cell = NumberMassLayer::create();
        cell->retain();
        cell->setContentSize({34.4f, 34.4f});
        cell->initMemoNumberLabels();
    }
    void TearDown() override
    {
        cell->release();
        engine::AutoreleasePool::getInstance().drain();
    }

    NumberMassLayer* cell = nullptr;
};

}  // namespace

TEST_F(NumberMassLayerTest, MemoDigitsSitLikeAKeypad)
{
    const auto& memo = cell->getMemoNumberLabels();
    ASSERT_EQ(memo.size(), 9u);
    EXPECT_NEAR(memo[0]->getPosition().x, 5.733333, 1e-3);  // 1 top-left
    EXPECT_NEAR(memo[0]->getPosition().y, 28.666666, 1e-3);
    EXPECT_NEAR(memo[4]->getPosition().x, 17.2, 1e-3);       // 5 centre
    EXPECT_NEAR(memo[8]->getPosition().x, 28.666666, 1e-3);  // 9 bottom-right
    EXPECT_NEAR(memo[8]->getPosition().y, 5.733333, 1e-3);
    EXPECT_EQ(memo[0]->getSystemFontSize(), 11);
    EXPECT_EQ(cell->getNumberLabel()->getSystemFontSize(), 24);
}

TEST_F(NumberMassLayerTest, ANumberHidesTheMemoAndErasingShowsItAgain)
{
    cell->setMemoNumber(1);
    cell->setMemoNumber(3);
    cell->setNumber(5);
    EXPECT_EQ(cell->getNumberLabel()->getString(), "5");
    EXPECT_EQ(shownMemo(cell), "");
    cell->setMemoNumber(4);  // changes the memo under the number, still hidden
    EXPECT_EQ(memoText(cell), "134");
    EXPECT_EQ(shownMemo(cell), "");
    cell->deleteNumber();
    EXPECT_EQ(cell->getNumberLabel()->getString(), "");
    EXPECT_EQ(shownMemo(cell), "134");
    cell->setMemoNumber(4);
    EXPECT_EQ(shownMemo(cell), "13");
}

TEST_F(NumberMassLayerTest, MemoListReplacesTheMemoAndIgnoresWhatIsNoDigit)
{
    cell->setMemoNumber(5);
    cell->setMemoNumbers({7, 2});
    EXPECT_EQ(shownMemo(cell), "27");
    cell->setMemoNumbers({3, 0, 10, -1});
    EXPECT_EQ(shownMemo(cell), "3");
}

TEST_F(NumberMassLayerTest, NewMemoLabelsReplaceTheOldOnes)
{
    cell->setMemoNumber(3);
    cell->initMemoNumberLabels();
    EXPECT_EQ(cell->getChildrenCount(), 10u) << "the number and nine memo labels";
    for (const engine::Node* child : cell->getChildren()) {
        EXPECT_EQ(static_cast<const engine::Label*>(child)->getString(), "") << "an old memo 3 still drawn";
    }
}

TEST_F(NumberMassLayerTest, AFixedCellIgnoresEveryEdit)
{
    cell->setMemoNumber(2);
    cell->getNumberLabel()->setString("8");
    cell->setIsFixed(true);
    cell->setNumber(5);
    cell->deleteNumber();
    cell->setMemoNumber(3);
    cell->deleteAllMemoNumber();
    EXPECT_EQ(cell->getNumberLabel()->getString(), "8");
    EXPECT_EQ(memoText(cell), "2");
}

TEST_F(NumberMassLayerTest, ColoursFollowTheCheckState)
{
    const engine::Color3B fixed{0, 80, 255}, input{0, 0, 0}, check{255, 77, 77}, batsu{180, 180, 180};
    struct Case {
        bool isFixed;
        int state;
        engine::Color3B colour;
    };
    const Case cases[] = {{true, 0, fixed}, {false, 0, input}, {true, 1, check}, {false, 1, check},
                          {true, 2, batsu}, {false, 2, batsu}, {false, 7, input}};
    for (const Case& c : cases) {
        cell->setIsFixed(c.isFixed);
        cell->setNumberColor(c.state);
        cell->setMemoNumberColor(c.state, 6);
        EXPECT_EQ(numberColor(cell), c.colour) << c.isFixed << " " << c.state;
        EXPECT_EQ(cell->getMemoNumberLabels()[5]->getTextColor().rgb(), c.colour) << c.isFixed << " " << c.state;
    }
}
