#include "EngineTest.h"

#include "engine/core/FadeTransition.h"
#include "engine/render/Layer.h"

#include <string>
#include <vector>

namespace {

std::vector<std::string> events;

// Logs its notifications as "<name> <notification>".
class ScreenLayer : public engine::Layer {
public:
    static ScreenLayer* create(const std::string& name)
    {
        auto* layer = engine::createAutoreleased<ScreenLayer>();
        layer->setName(name);
        return layer;
    }
    ~ScreenLayer() override { events.push_back(getName() + " destroyed"); }
    void onEnter() override
    {
        Layer::onEnter();
        events.push_back(getName() + " enter");
    }
    void resume() override
    {
        Layer::resume();
        events.push_back(getName() + " resume");
    }
    void onEnterTransitionDidFinish() override
    {
        Layer::onEnterTransitionDidFinish();
        events.push_back(getName() + " enterFinished");
    }
    void onExitTransitionDidStart() override
    {
        Layer::onExitTransitionDidStart();
        events.push_back(getName() + " exitStarted");
    }
    void onExit() override
    {
        Layer::onExit();
        events.push_back(getName() + " exit");
    }
};

engine::Scene* sceneWith(const std::string& name)
{
    auto* scene = engine::Scene::create();
    scene->addChild(ScreenLayer::create(name));
    return scene;
}

}  // namespace

using FadeTransitionOrder = EngineTest;

TEST_F(FadeTransitionOrder, NewSceneEntersAtOnceAndFinishesWithTheFadeOldOneLeavesAtTheEnd)
{
    events.clear();
    director()->runWithScene(sceneWith("list"));
    EXPECT_EQ(events, (std::vector<std::string>{"list resume", "list enter", "list enterFinished"}));

    events.clear();
    director()->replaceScene(engine::FadeTransition::create(0.5f, sceneWith("play")));
    EXPECT_TRUE(events.empty());  // the change waits for the end of the frame
    frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"list exitStarted", "play resume", "play enter"}));

    events.clear();
    frames(14);  // 15 frames of 1/30 s make the 0.5 s
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(director()->isInTransition());
    frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"list exit", "play enterFinished", "list destroyed"}));
    EXPECT_FALSE(director()->isInTransition());
    EXPECT_EQ(director()->getRunningScene()->getChildren().front()->getName(), "play");
}

TEST_F(FadeTransitionOrder, ASecondChangeDuringTheFadeWaitsForItsEnd)
{
    director()->runWithScene(sceneWith("a"));
    director()->replaceScene(engine::FadeTransition::create(0.5f, sceneWith("b")));
    frames(5);
    events.clear();
    director()->replaceScene(engine::FadeTransition::create(0.5f, sceneWith("c")));
    frames(11);
    EXPECT_EQ(events, (std::vector<std::string>{"a exit", "b enterFinished", "a destroyed", "b exitStarted", "c resume",
                                                "c enter"}));
    frames(15);
    EXPECT_EQ(director()->getRunningScene()->getChildren().front()->getName(), "c");
}
