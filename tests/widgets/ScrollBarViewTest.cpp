#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/io/FileUtils.h"
#include "engine/render/NineSliceSprite.h"
#include "engine/render/View.h"
#include "engine/ui/ScrollView.h"
#include "widgets/ScrollBarView.h"

namespace {

constexpr float kViewHeight = 404;
constexpr float kRow = 40;

// A list of `rows` rows of 40 in the 404-high view of the menus, at (0, 100) on a running
// scene, with its scroll bar.
class ScrollBarViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto* director = engine::Director::getInstance();
        director->setView(engine::View::createOffscreen(640, 1096));
        director->getView()->setDesignResolutionSize(320, 548, engine::ResolutionPolicy::ShowAll);
        director->setContentScaleFactor(2);
        director->setAnimationInterval(1.0 / 30);
        engine::FileUtils::getInstance().setResourceRoot(NP_RESOURCES_DIR);
        engine::FileUtils::getInstance().setSearchPaths({"hd"});
        scene = engine::Scene::create();
        director->runWithScene(scene);
        frames(1);
    }
    void TearDown() override { engine::Director::destroyInstance(); }

    void makeList(int rows)
    {
        list = engine::ScrollView::create(engine::Size(320, kViewHeight));
        list->setContainerSize(engine::Size(320, rows * kRow));
        list->setPosition(0, 100);
        scene->addChild(list, 1);
        list->setContentOffset(top());
        bar = ScrollBarView::create(list, 1);
        ASSERT_NE(bar, nullptr);
    }
    engine::Vec2 top() const { return engine::Vec2(0, kViewHeight - list->getContainerSize().height); }
    void scrollTo(float y)
    {
        list->setContentOffset(engine::Vec2(0, y));
        bar->refresh();
    }
    static void frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            engine::Director::getInstance()->stepFrame();
        }
    }
    static void seconds(double time) { frames(static_cast<int>(time * 30 + 0.5)); }
    float barBottom() const { return bar->getBar()->getPositionY(); }
    float barHeight() const { return bar->getBar()->getContentSize().height; }
    float thickness() const { return bar->getBar()->getScaleX(); }

    engine::Scene* scene = nullptr;
    engine::ScrollView* list = nullptr;
    ScrollBarView* bar = nullptr;
};

TEST_F(ScrollBarViewTest, LengthFollowsTheShareOfTheListInSight)
{
    struct Case {
        int rows;
        bool shown;
        float length;  // the computed length
        float drawn;   // the bar's drawn height (at least 20)
    };
    const Case cases[] = {
        {10, false, 404.0f * 404 / 400, 20},                                // fits: hidden
        {11, true, 370.95f, 370.95f},        {14, true, 291.46f, 291.46f},  // the category list
        {120, true, 34.00f, 34.00f},         {300, true, 13.60f, 20},       // too short to read: keeps the shortest bar
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rows) + " rows");
        makeList(c.rows);
        EXPECT_EQ(bar->isVisible(), c.shown);
        EXPECT_NEAR(bar->getBarLength(), c.length, 0.01);
        EXPECT_NEAR(barHeight(), c.drawn, 0.01);
        EXPECT_EQ(bar->getParent(), scene);
        EXPECT_EQ(bar->getTag(), 1000);
        EXPECT_EQ(bar->getPosition(), engine::Vec2(317, 100));
        bar->removeFromParent();
        list->removeFromParent();
    }
}

TEST_F(ScrollBarViewTest, PositionRunsDownTheTrackAndStopsAtItsEnds)
{
    makeList(14);  // content 560
    EXPECT_NEAR(barBottom(), 112.54f, 0.01);
    EXPECT_NEAR(barBottom() + barHeight(), kViewHeight, 0.01) << "top of the list: bar at the top";

    scrollTo(-78);  // half way
    EXPECT_NEAR(barBottom(), 56.27f, 0.01);
    scrollTo(0);  // end of the list
    EXPECT_NEAR(barBottom(), 0, 0.01);

    scrollTo(40);  // rubber band past the end
    EXPECT_NEAR(barBottom(), 0, 0.01);
    scrollTo(top().y - 60);  // and past the top
    EXPECT_NEAR(barBottom(), 0, 0.01) << "stays where it last was inside the track";
    scrollTo(top().y);
    EXPECT_NEAR(barBottom(), 112.54f, 0.01);
}

TEST_F(ScrollBarViewTest, ALongerListGetsANewLengthAtTheNextScroll)
{
    makeList(11);
    EXPECT_NEAR(barHeight(), 370.95f, 0.01);
    list->setContainerSize(engine::Size(320, 14 * kRow));
    EXPECT_NEAR(barHeight(), 370.95f, 0.01);
    scrollTo(top().y);
    EXPECT_NEAR(barHeight(), 291.46f, 0.01);

    list->setContainerSize(engine::Size(320, 8 * kRow));
    scrollTo(top().y);
    EXPECT_FALSE(bar->isVisible());
}

TEST_F(ScrollBarViewTest, CollapsesHalfASecondAfterTheLastScrollAndGrowsBackOnTheNext)
{
    makeList(60);
    seconds(0.4);
    EXPECT_EQ(thickness(), 1) << "shown right after the list is built";
    seconds(0.1 + 0.1 + 1.0 / 30);
    EXPECT_EQ(thickness(), 0) << "collapsed within 0.1 s after 0.5 s";
    EXPECT_EQ(bar->getBar()->getScaleY(), 1);

    scrollTo(-1000);
    seconds(0.05 + 1.0 / 30);
    EXPECT_EQ(thickness(), 1) << "grown back within 0.05 s";

    // Scrolling on keeps it: every scroll starts the half second again.
    for (int frame = 0; frame < 30; ++frame) {
        scrollTo(-1000 + frame * 5.0f);
        frames(1);
    }
    EXPECT_EQ(thickness(), 1);
    seconds(0.5 + 0.1 + 1.0 / 30);
    EXPECT_EQ(thickness(), 0);
}

TEST_F(ScrollBarViewTest, AScrollWhileCollapsingBringsTheBarBack)
{
    makeList(60);
    seconds(0.5 + 1.0 / 30);  // half way through the collapse
    ASSERT_GT(thickness(), 0);
    ASSERT_LT(thickness(), 1);
    scrollTo(-1000);
    seconds(0.2);
    EXPECT_EQ(thickness(), 1);
}

TEST_F(ScrollBarViewTest, HorizontalBarsRunAlongTheBottomEdge)
{
    for (int type : {3, 4}) {
        SCOPED_TRACE("bar type " + std::to_string(type));
        auto* strip = engine::ScrollView::create(engine::Size(320, 80));
        strip->setDirection(engine::ScrollView::Direction::Horizontal);
        strip->setContainerSize(engine::Size(1280, 80));
        strip->setPosition(0, 100);
        scene->addChild(strip);
        auto* horizontal = ScrollBarView::create(strip, type);
        ASSERT_NE(horizontal, nullptr);
        EXPECT_EQ(horizontal->getPosition(), engine::Vec2(0, type == 3 ? 102.5f : 97.5f));
        EXPECT_EQ(horizontal->getBar()->getContentSize(), engine::Size(80, 3));

        strip->setContentOffset(engine::Vec2(-480, 0));  // half way
        horizontal->refresh();
        EXPECT_NEAR(horizontal->getBar()->getPositionX(), 120, 0.01);
        strip->removeFromParent();
        horizontal->removeFromParent();
    }
}

}  // namespace
