#include "EngineTest.h"

#include "engine/core/CallFunction.h"
#include "engine/core/FadeTo.h"
#include "engine/core/Node.h"
#include "engine/core/Parallel.h"
#include "engine/core/RemoveSelf.h"
#include "engine/core/ScaleTo.h"
#include "engine/core/Sequence.h"

#include <string>
#include <vector>

using namespace engine;

using Actions = EngineTest;

TEST_F(Actions, ScaleAndFadeSideBySideEndExactlyOnTheirValues)
{
    auto* scene = runScene();
    auto* panel = Node::create();
    scene->addChild(panel);
    panel->setScale(1.2f);
    panel->setOpacity(0);
    // The dialog's opening: 0.15 s is no whole number of 1/30 s frames in binary.
    panel->runAction(Parallel::create({ScaleTo::create(0.15, 1.0f), FadeTo::create(0.15, 255)}));
    frames(2);
    EXPECT_GT(panel->getScaleX(), 1.0f);
    EXPECT_LT(panel->getOpacity(), 255);
    frames(3);
    EXPECT_EQ(panel->getScaleX(), 1.0f);
    EXPECT_EQ(panel->getScaleY(), 1.0f);
    EXPECT_EQ(panel->getOpacity(), 255);
    EXPECT_EQ(panel->getNumberOfRunningActions(), 0u);

    panel->runAction(ScaleTo::create(0.1, 0.0f, 1.0f));  // the scroll bar collapsing
    frames(3);
    EXPECT_EQ(panel->getScaleX(), 0.0f);
    EXPECT_EQ(panel->getScaleY(), 1.0f);
}

TEST_F(Actions, SequenceRunsInOrderCallsAndRemovesItsNode)
{
    auto* scene = runScene();
    auto* dialog = Node::create();
    scene->addChild(dialog);
    std::vector<std::string> log;
    dialog->runAction(Sequence::create(
        {FadeTo::create(0.15, 0),
         CallFunction::create([&log, dialog] { log.push_back("faded " + std::to_string(dialog->getOpacity())); }),
         RemoveSelf::create(), CallFunction::create([&log] { log.push_back("after removal"); })}));
    frames(4);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    frames(1);
    // Removal with cleanup stops the rest of the sequence.
    EXPECT_EQ(log, (std::vector<std::string>{"faded 0"}));
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(Actions, SideBySideActionsStopWhenOneOfThemRemovesTheNode)
{
    auto* scene = runScene();
    auto* node = Node::create();
    node->retain();  // the test looks at it after it left
    scene->addChild(node);
    node->setOpacity(0);
    node->runAction(Parallel::create({RemoveSelf::create(), FadeTo::create(0.3, 255)}));
    frames(2);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_EQ(node->getOpacity(), 0);  // the fade stopped with the cleanup
    node->release();
}

TEST_F(Actions, StoppedAndOffStageActionsDoNotAdvance)
{
    auto* scene = runScene();
    auto* node = Node::create();
    node->retain();  // kept off stage for a while
    node->setOpacity(0);
    node->runAction(FadeTo::create(0.1, 200));
    frames(5);
    EXPECT_EQ(node->getOpacity(), 0);  // not on stage yet
    scene->addChild(node);
    node->release();
    frames(5);
    EXPECT_EQ(node->getOpacity(), 200);

    auto* fade = node->runAction(FadeTo::create(1.0, 0));
    frames(3);
    node->stopAction(fade);
    uint8_t stoppedAt = node->getOpacity();
    frames(30);
    EXPECT_EQ(node->getOpacity(), stoppedAt);
}
