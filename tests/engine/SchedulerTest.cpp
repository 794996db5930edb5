#include "EngineTest.h"

#include "engine/core/Node.h"

#include <functional>
#include <string>
#include <vector>

using Scheduling = EngineTest;

TEST_F(Scheduling, EveryIntervalCountsExactlyOverLongSpans)
{
    struct Case {
        double frame;
        float interval;
        int frames;
        int expected;
    } cases[] = {
        {1.0 / 30, 1.0f, 30 * 3600, 3600},  // the play clock over an hour at 30 fps
        {1.0 / 60, 1.0f, 60 * 600, 600},    // ten minutes at 60 fps
        {1.0 / 30, 0.1f, 30 * 600, 6000},   // an interval that is no whole number of frames apart
        {1.0 / 30, 0.0f, 1000, 1000},       // every frame
    };
    director()->setView(nullptr);  // only the clock matters here; skip the drawing
    auto* scene = runScene();
    for (const Case& c : cases) {
        int calls = 0;
        scene->schedule([&calls](float) { ++calls; }, c.interval, "tick");
        for (int i = 0; i < c.frames; ++i)
            director()->stepFrame(c.frame);
        EXPECT_EQ(calls, c.expected) << "interval " << c.interval << " at " << 1 / c.frame << " fps";
        scene->unschedule("tick");
    }
}

TEST_F(Scheduling, OnceFiresOnceAfterItsDelayAndRescheduleRestartsTheWait)
{
    auto* scene = runScene();
    int fired = 0;
    scene->scheduleOnce([&fired](float) { ++fired; }, 1.0f, "press");
    frames(29);
    EXPECT_EQ(fired, 0);
    frames(1);
    EXPECT_EQ(fired, 1);
    frames(100);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(scene->isScheduled("press"));

    // Scheduling the key again (the scroll bar after every scroll) starts the wait anew.
    scene->scheduleOnce([&fired](float) { ++fired; }, 0.5f, "fade");
    frames(10);
    scene->scheduleOnce([&fired](float) { ++fired; }, 0.5f, "fade");
    frames(10);
    EXPECT_EQ(fired, 1);
    frames(5);
    EXPECT_EQ(fired, 2);
}

TEST_F(Scheduling, CancelOneCancelAllAndTheStoppedClock)
{
    auto* scene = runScene();
    int a = 0, b = 0;
    scene->schedule([&a](float) { ++a; }, 0, "a");
    scene->schedule([&b](float) { ++b; }, 0, "b");
    frames(2);
    scene->unschedule("a");
    frames(2);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 4);

    director()->stopAnimation();  // the app in the background
    frames(100);
    EXPECT_EQ(b, 4);
    director()->startAnimation();
    frames(1);
    EXPECT_EQ(b, 5);

    scene->unscheduleAllCallbacks();
    frames(3);
    EXPECT_EQ(b, 5);
}

TEST_F(Scheduling, CallbacksMayCancelAndRescheduleDuringTheTick)
{
    auto* scene = runScene();
    std::vector<std::string> log;
    int aCalls = 0;
    scene->schedule(
        [&](float) {
            log.push_back("a");
            if (++aCalls == 2)
                scene->unschedule("b");  // b comes later in the same tick and must not run
            if (aCalls == 3)
                scene->unschedule("a");
        },
        0, "a");
    scene->schedule([&](float) { log.push_back("b"); }, 0, "b");
    // A one-shot that schedules itself again gets a new wait, not a second call in this tick.
    std::function<void(float)> again = [&](float) {
        log.push_back("c");
        scene->scheduleOnce(again, 0, "c");
    };
    scene->scheduleOnce(again, 0, "c");
    frames(4);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c", "a", "c", "a", "c", "c"}));
    scene->unscheduleAllCallbacks();
}

TEST_F(Scheduling, CallbacksWaitForTheirNodeToBeOnStage)
{
    auto* scene = runScene();
    auto* node = engine::Node::create();
    node->retain();  // kept off stage for a while
    int calls = 0;
    node->schedule([&calls](float) { ++calls; }, 0, "tick");
    frames(3);
    EXPECT_EQ(calls, 0);
    scene->addChild(node);
    node->release();
    frames(3);
    EXPECT_EQ(calls, 3);
    node->removeFromParent();  // with cleanup: the callback is gone for good
    frames(3);
    EXPECT_EQ(calls, 3);
}
