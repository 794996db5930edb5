#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserSettings.h"
#include "engine/render/Layer.h"
#include "engine/ui/Button.h"
#include "shell/AppDelegate.h"
#include "shell/sceneSwitching.h"
#include "store/DatabaseExtra.h"
#include "store/TestDatabase.h"

namespace {

// A fresh install: the shipped database among the assets, an empty writable directory, an
// offscreen view made by the host.
class StartupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::FileUtils& files = engine::FileUtils::getInstance();
        savedRoot = files.getResourceRoot();
        savedSearchPaths = files.getSearchPaths();
        files.setResourceRoot(resources.path());
        files.setWritablePath(writable.path());
        createGameDatabase(resources.path() + "gamedata.db");
        sqlRows(resources.path() + "gamedata.db", "PRAGMA wal_checkpoint(TRUNCATE)");
        restart();
    }

    void TearDown() override
    {
        engine::Director::destroyInstance();
        engine::UserSettings::destroyInstance();
        engine::FileUtils::getInstance().setResourceRoot(savedRoot);
        engine::FileUtils::getInstance().setSearchPaths(savedSearchPaths);
    }

    // What a new process sees: no director, settings read again from their file.
    void restart()
    {
        engine::Director::destroyInstance();
        engine::UserSettings::destroyInstance();
        engine::Director::getInstance()->setView(engine::View::createOffscreen(320, 548));
    }

    engine::UserSettings& settings() { return engine::UserSettings::getInstance(); }

    TemporaryDirectory resources;
    TemporaryDirectory writable;
    std::string savedRoot;
    std::vector<std::string> savedSearchPaths;
    AppDelegate app;
};

TEST_F(StartupTest, LaunchPlacesTheDatabaseAndSetsUpTheScreen)
{
    ASSERT_TRUE(app.didFinishLaunching());
    EXPECT_EQ(fileBytes(DatabaseExtra::getDbPath()), fileBytes(resources.path() + "gamedata.db"));

    engine::Director* director = engine::Director::getInstance();
    EXPECT_EQ(engine::FileUtils::getInstance().getSearchPaths(), std::vector<std::string>{"hd"});
    EXPECT_FLOAT_EQ(director->getContentScaleFactor(), 2.0f);
    EXPECT_EQ(director->getView()->getDesignResolutionSize().width, 320);
    EXPECT_EQ(director->getView()->getDesignResolutionSize().height, 548);
    EXPECT_FALSE(director->isDisplayStats());
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 30);
    // The first screen is shown at once, without a fade.
    EXPECT_NE(director->getRunningScene(), nullptr);
    EXPECT_FALSE(director->isInTransition());
}

TEST_F(StartupTest, FirstRunSettingsAreWrittenOnceAndSurviveRestarts)
{
    ASSERT_TRUE(app.didFinishLaunching());
    engine::UserSettings::destroyInstance();  // read back what reached the file
    EXPECT_FALSE(settings().getBoolForKey("isDefault", true));
    EXPECT_DOUBLE_EQ(settings().getDoubleForKey("ver", 0), 1.0);
    EXPECT_EQ(settings().getIntegerForKey("clearCount", -1), 0);
    // Written as 0, then counted once by the first arrival on the category list.
    EXPECT_EQ(settings().getIntegerForKey("transCount", -1), 1);
    for (const char* key : {"showAd", "showReview", "reviewComplete"}) {
        EXPECT_TRUE(settings().hasKey(key)) << key;
        EXPECT_FALSE(settings().getBoolForKey(key, true)) << key;
    }

    settings().setIntegerForKey("clearCount", 5);
    settings().setBoolForKey("reviewComplete", true);
    settings().flush();
    restart();
    ASSERT_TRUE(app.didFinishLaunching());
    EXPECT_EQ(settings().getIntegerForKey("clearCount", 0), 5);
    EXPECT_TRUE(settings().getBoolForKey("reviewComplete", false));
}

TEST_F(StartupTest, SettingsMarkedWrittenAreNotRepaired)
{
    settings().setBoolForKey("isDefault", false);
    settings().flush();
    restart();
    ASSERT_TRUE(app.didFinishLaunching());
    EXPECT_FALSE(settings().hasKey("showAd"));
    EXPECT_EQ(settings().getIntegerForKey("clearCount", 0), 0);
}

TEST_F(StartupTest, BackgroundStopsTheClockAndForegroundRestartsIt)
{
    ASSERT_TRUE(app.didFinishLaunching());
    app.didEnterBackground();
    EXPECT_FALSE(engine::Director::getInstance()->isAnimating());
    app.willEnterForeground();
    EXPECT_TRUE(engine::Director::getInstance()->isAnimating());
}

// Stands for the play screen: a layer that tells its status and counts its saves.
class StandInPlayLayer : public engine::Layer {
public:
    static StandInPlayLayer* create(int status)
    {
        StandInPlayLayer* layer = engine::createAutoreleased<StandInPlayLayer>();
        layer->status = status;
        return layer;
    }
    int getStatus() const { return status; }
    void save() { ++saves; }

    int status = 1;
    int saves = 0;
};

TEST(BackgroundSave, OnlyTheFirstUnfinishedPlayLayerOfThePlaySceneSaves)
{
    struct Case {
        const char* name;
        const char* sceneName;
        std::vector<int> statuses;  // of the play layers, in child order; 0: another layer
        std::vector<int> expectedSaves;
    };
    const Case cases[] = {
        {"unfinished", "NumberPlace", {1}, {1}},
        {"cleared", "NumberPlace", {2}, {0}},
        {"other screen", "QuestionSelect", {1}, {0}},
        {"unnamed scene", "", {1}, {0}},
        {"other layers first", "NumberPlace", {0, 2, 1, 1}, {0, 0, 1, 0}},
        {"no play layer", "NumberPlace", {0}, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Scene* scene = engine::Scene::create();
        scene->retain();
        scene->setName(c.sceneName);
        std::vector<StandInPlayLayer*> layers;
        for (int status : c.statuses) {
            StandInPlayLayer* layer = StandInPlayLayer::create(status);
            scene->addChild(status == 0 ? static_cast<engine::Node*>(engine::Layer::create()) : layer);
            layers.push_back(layer);
        }
        AppDelegate::saveUnfinishedPlay<StandInPlayLayer>(scene);
        std::vector<int> saves;
        for (StandInPlayLayer* layer : layers) {
            saves.push_back(layer->saves);
        }
        EXPECT_EQ(saves, c.expectedSaves);
        scene->release();
    }
    AppDelegate::saveUnfinishedPlay<StandInPlayLayer>(nullptr);
    engine::Director::getInstance()->stepFrame();  // drains the autorelease pool
}

TEST_F(StartupTest, ReplaceSceneFadesForHalfASecond)
{
    ASSERT_TRUE(app.didFinishLaunching());
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* next = engine::Scene::create();
    replaceScene(next);
    director->stepFrame(0.01);
    EXPECT_TRUE(director->isInTransition());
    director->stepFrame(0.45);
    EXPECT_TRUE(director->isInTransition());
    director->stepFrame(0.05);
    director->stepFrame(0.01);
    EXPECT_FALSE(director->isInTransition());
    EXPECT_EQ(director->getRunningScene(), next);
}

TEST(FindChildrenFront, FindsTheFirstWidgetOfTheNameAnywhereBelow)
{
    engine::Scene* scene = engine::Scene::create();
    scene->retain();
    engine::Node* panel = engine::Node::create();
    panel->setName("panel");
    scene->addChild(panel);
    engine::Button* first = engine::Button::create();
    first->setName("Button_1");
    panel->addChild(first);
    engine::Button* second = engine::Button::create();
    second->setName("Button_1");
    scene->addChild(second);

    EXPECT_EQ(findChildrenFront(scene, "//Button_1"), first);
    EXPECT_EQ(findChildrenFront(panel, "//Button_1"), first);
    EXPECT_EQ(findChildrenFront(scene, "//missing"), nullptr);
    EXPECT_EQ(findChildrenFront(scene, "//panel"), nullptr);  // a node, but no widget
    EXPECT_EQ(findChildrenFront(nullptr, "//Button_1"), nullptr);
    scene->release();
    engine::Director::getInstance()->stepFrame();
    engine::Director::destroyInstance();
}

}  // namespace
