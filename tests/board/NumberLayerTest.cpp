#include "board/views/NumberLayer.h"

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/io/FileUtils.h"
#include "engine/render/View.h"
#include "support/massTap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Mass 0 blank, mass 1 given 3, mass 2 blank, the rest of row 0 given; all other rows blank.
const std::string kQuestion = "030456789" + std::string(72, '0');

struct RecordingDelegate : NumberLayerDelegate {
    void checkNumber(int mass) override { checked.push_back(mass); }
    std::vector<int> checked;
};

// The board on a headless screen at the play screen's place, lower-left corner at (0, 188).
class NumberLayerTest : public testing::Test {
protected:
    void SetUp() override
    {
        auto& files = engine::FileUtils::getInstance();
        files.setResourceRoot(NP_RESOURCES_DIR);
        files.setSearchPaths({"hd"});
        auto* director = engine::Director::getInstance();
        director->setView(engine::View::createOffscreen(640, 1096));
        director->getView()->setDesignResolutionSize(320, 548, engine::ResolutionPolicy::ShowAll);
        director->setContentScaleFactor(2);
        engine::Scene* scene = engine::Scene::create();
        board = NumberLayer::create();
        board->setDelegate(&delegate);
        board->setPosition(0, 188);
        scene->addChild(board);
        director->runWithScene(scene);
        director->stepFrame();
        board->createNumber(kQuestion);
    }
    void TearDown() override { engine::Director::destroyInstance(); }

    // Screen point of the centre of a mass.
    static engine::Vec2 centreOf(int mass)
    {
        const BoardPoint centre = massCentre(mass);
        return {centre.x, centre.y};
    }
    void touch(engine::TouchPhase phase, engine::Vec2 point)
    {
        engine::Director::getInstance()->injectTouch(phase, point);
    }
    void tap(int mass)
    {
        touch(engine::TouchPhase::Began, centreOf(mass));
        touch(engine::TouchPhase::Ended, centreOf(mass));
    }

    NumberLayer* board = nullptr;
    RecordingDelegate delegate;
};

}  // namespace

TEST_F(NumberLayerTest, CreateNumberShowsGivensFixedAndSavedInputsAndSelectsNothing)
{
    board->showInputs(0, 0, {4, 1});
    board->showInputs(2, 7, {9});
    board->showInputs(1, 8, {2});  // a given mass keeps its digit
    EXPECT_EQ(board->getSelectMass(), -1);
    EXPECT_TRUE(board->getMass(1)->getIsFixed());
    EXPECT_EQ(board->getMass(1)->getNumberLabel()->getString(), "3");
    EXPECT_EQ(board->getMassBackground(1)->getColor(), (engine::Color3B{230, 230, 230}));
    EXPECT_FALSE(board->getMass(0)->getIsFixed());
    EXPECT_EQ(board->getMassBackground(0)->getColor(), (engine::Color3B{255, 255, 255}));
    EXPECT_EQ(board->getMass(0)->getMemoNumberLabels()[3]->getString(), "4");
    EXPECT_EQ(board->getMass(2)->getNumberLabel()->getString(), "7");
    EXPECT_FALSE(board->getMass(2)->getMemoNumberLabels()[8]->isVisible()) << "a memo under a number is hidden";
    EXPECT_EQ(board->getMass(2)->getMemoNumberLabels()[8]->getString(), "9");
    EXPECT_TRUE(board->getMass(1)->getMemoNumberLabels().empty()) << "given masses get no memo labels";
    EXPECT_EQ(board->getMassSelect()->getOpacity(), 0) << "no selection square before the first selection";
}

// Masses off the diagonal too: on it a column mistaken for a row still lands right.
TEST_F(NumberLayerTest, CellsAndSquaresSitOnTheGridWithGaps)
{
    struct Case {
        int mass;
        float left, bottom;
    };
    const Case cases[] = {{0, 0, 285.2f},      {80, 285.2f, 0},    {40, 142.6f, 142.6f},
                          {7, 249.8f, 285.2f}, {55, 35.4f, 70.8f}, {33, 214.4f, 178.0f}};
    for (const Case& c : cases) {
        for (const engine::Node* node : {static_cast<engine::Node*>(board->getMass(c.mass)),
                                         static_cast<engine::Node*>(board->getMassBackground(c.mass))}) {
            EXPECT_NEAR(node->getBoundingBox().getMinX(), c.left, 1e-3) << c.mass;
            EXPECT_NEAR(node->getBoundingBox().getMinY(), c.bottom, 1e-3) << c.mass;
        }
    }
    board->moveSelectMass(55);
    EXPECT_NEAR(board->getMassSelect()->getBoundingBox().getMinX(), 35.4f, 1e-3);
    EXPECT_NEAR(board->getMassSelect()->getBoundingBox().getMinY(), 70.8f, 1e-3);
}

TEST_F(NumberLayerTest, TapsSelectAndRepeatedTapsAskForTheCheckSheet)
{
    touch(engine::TouchPhase::Began, {10, 100});  // below the board: not claimed
    touch(engine::TouchPhase::Ended, {10, 100});
    EXPECT_EQ(board->getSelectMass(), -1);

    tap(40);
    EXPECT_EQ(board->getSelectMass(), 40);
    EXPECT_EQ(board->getMassSelect()->getOpacity(), 100);
    EXPECT_NEAR(board->getMassSelect()->getBoundingBox().getMinX(), 142.6, 1e-3);
    EXPECT_TRUE(delegate.checked.empty()) << "a first tap only selects";
    tap(40);
    tap(40);
    EXPECT_EQ(delegate.checked, (std::vector<int>{40, 40}));

    tap(1);  // a given digit: the selection stays, the check sheet is asked
    EXPECT_EQ(board->getSelectMass(), 40);
    EXPECT_EQ(delegate.checked, (std::vector<int>{40, 40, 1}));
    tap(1);
    tap(40);  // the tap count survived the taps on the given mass
    EXPECT_EQ(delegate.checked, (std::vector<int>{40, 40, 1, 1, 40}));
}

TEST_F(NumberLayerTest, DraggingMovesTheSelectionOverInputMassesOnly)
{
    touch(engine::TouchPhase::Began, centreOf(0));
    touch(engine::TouchPhase::Moved, centreOf(1));  // given: the selection stays on 0
    EXPECT_EQ(board->getSelectMass(), 0);
    touch(engine::TouchPhase::Moved, centreOf(2));
    touch(engine::TouchPhase::Moved, centreOf(11));
    EXPECT_EQ(board->getSelectMass(), 11);
    touch(engine::TouchPhase::Ended, centreOf(11));
    EXPECT_TRUE(delegate.checked.empty()) << "releasing after a drag asks nothing";

    touch(engine::TouchPhase::Began, centreOf(11));
    touch(engine::TouchPhase::Cancelled, centreOf(11));
    touch(engine::TouchPhase::Ended, centreOf(11));
    EXPECT_TRUE(delegate.checked.empty()) << "a cancelled touch asks nothing";
}

TEST_F(NumberLayerTest, MoveSelectMassSkipsFixedAndSelectedMasses)
{
    board->moveSelectMass(1);
    EXPECT_EQ(board->getSelectMass(), -1);
    for (int mass : {0, 9, 80, 72, 40}) {
        board->moveSelectMass(mass);
        EXPECT_EQ(board->getSelectMass(), mass);
    }
    board->moveSelectMass(3);
    EXPECT_EQ(board->getSelectMass(), 40);
    for (int offBoard : {-1, 81, 90}) {
        board->moveSelectMass(offBoard);  // would land on a border mass of the hit grid
        EXPECT_EQ(board->getSelectMass(), 40) << offBoard;
    }
}

TEST_F(NumberLayerTest, EdgesOfTheBoardSelectTheBorderMass)
{
    touch(engine::TouchPhase::Began, {80, 508});  // the top edge
    touch(engine::TouchPhase::Ended, {80, 508});
    EXPECT_EQ(board->getSelectMass(), 2);
    touch(engine::TouchPhase::Began, {320, 400});  // the right edge
    touch(engine::TouchPhase::Ended, {320, 400});
    EXPECT_EQ(board->getSelectMass(), 35);
}

TEST_F(NumberLayerTest, RecolouringReachesEveryShownDigit)
{
    board->showInputs(0, 5, {});
    board->showInputs(9, 4, {5});  // memo 5 hidden under the number
    board->updateNumberColor(5, 1);
    board->updateMemoNumberColor(5, 2);
    board->updateNumberColor(4, 0);
    EXPECT_EQ(board->getMass(0)->getNumberLabel()->getTextColor().rgb(), (engine::Color3B{255, 77, 77}));
    EXPECT_EQ(board->getMass(4)->getNumberLabel()->getTextColor().rgb(), (engine::Color3B{255, 77, 77})) << "given 5";
    EXPECT_EQ(board->getMass(9)->getMemoNumberLabels()[4]->getTextColor().rgb(), (engine::Color3B{180, 180, 180}));
    EXPECT_EQ(board->getMass(9)->getNumberLabel()->getTextColor().rgb(), (engine::Color3B{0, 0, 0}));
    EXPECT_EQ(board->getMass(3)->getNumberLabel()->getTextColor().rgb(), (engine::Color3B{0, 80, 255}))
        << "a 4, not a 5";
}
