// The script commands played on the real game, headless, with a small screen of our own put in
// place of the game's first one so that every touch and key can be seen arriving.
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/KeyListener.h"
#include "engine/events/TouchListener.h"
#include "engine/render/ColorLayer.h"
#include "engine/render/Label.h"
#include "engine/ui/Button.h"
#include "host/HeadlessGame.h"
#include "hostcore/ScriptCommand.h"
#include "support/TemporaryDirectory.h"
#include "support/touchPhaseName.h"

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using engine::TouchPhase;

engine::Director* director() { return engine::Director::getInstance(); }

std::string pointText(engine::Vec2 point)
{
    std::ostringstream text;
    text << point.x << "," << point.y;
    return text.str();
}

// What reached the screen, in order.
struct Heard {
    std::vector<std::string> touches;  // "began 300,20" on the empty background
    std::vector<std::string> presses;  // "okButton ended"
    std::vector<std::string> keys;     // "pressed", "released"
    std::vector<double> touchTimes;
};

engine::Button* addButton(engine::Node* parent, Heard& heard, const std::string& name, const std::string& title,
                          engine::Vec2 centre, int zOrder = 0)
{
    auto* button = engine::Button::create();
    button->setName(name);
    button->setTitleText(title);
    button->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    button->setContentSize(engine::Size(80, 40));
    button->setPosition(centre);
    button->setTouchHandler([&heard, name](engine::Widget*, TouchPhase phase) {
        heard.presses.push_back(name + " " + touchPhaseName(phase));
    });
    parent->addChild(button, zOrder);
    return button;
}

engine::Scene* fixtureScene(Heard& heard)
{
    auto* scene = engine::Scene::create();
    scene->setName("Fixture");

    auto* background = engine::ColorLayer::create(engine::Color4B(244, 239, 230, 255));
    background->setName("background");
    auto* listener = engine::TouchListener::create();
    auto record = [&heard](TouchPhase phase, engine::Touch* touch) {
        heard.touches.push_back(touchPhaseName(phase) + " " + pointText(touch->getLocation()));
        heard.touchTimes.push_back(director()->getTotalTime());
    };
    listener->onTouchBegan = [record](engine::Touch* touch) {
        record(TouchPhase::Began, touch);
        return true;
    };
    listener->onTouchMoved = [record](engine::Touch* touch) { record(TouchPhase::Moved, touch); };
    listener->onTouchEnded = [record](engine::Touch* touch) { record(TouchPhase::Ended, touch); };
    listener->onTouchCancelled = [record](engine::Touch* touch) { record(TouchPhase::Cancelled, touch); };
    director()->getEventDispatcher().addListener(listener, background);
    auto* keys = engine::KeyListener::create();
    keys->onKeyPressed = [&heard](engine::KeyCode key) {
        if (key == engine::KeyCode::Back)
            heard.keys.push_back("pressed");
    };
    keys->onKeyReleased = [&heard](engine::KeyCode key) {
        if (key == engine::KeyCode::Back)
            heard.keys.push_back("released");
    };
    director()->getEventDispatcher().addListener(keys, background);
    scene->addChild(background);

    auto* marker = engine::ColorLayer::create(engine::Color4B(255, 0, 0, 255), 20, 10);
    marker->setName("marker");
    scene->addChild(marker);

    addButton(scene, heard, "okButton", "OK", engine::Vec2(100, 100));
    addButton(scene, heard, "frontSame", "Same", engine::Vec2(220, 400), 1);
    addButton(scene, heard, "backSame", "Same", engine::Vec2(60, 400));
    addButton(scene, heard, "hiddenButton", "Hidden", engine::Vec2(160, 200))->setVisible(false);

    auto* hiddenPanel = engine::Node::create();
    hiddenPanel->setVisible(false);
    auto* inside = engine::Node::create();
    inside->setName("insideHidden");
    inside->setContentSize(engine::Size(10, 10));
    hiddenPanel->addChild(inside);
    scene->addChild(hiddenPanel);

    auto* label = engine::Label::createWithSystemFont("Only a label", "Helvetica", 14);
    label->setName("caption");
    label->setPosition(160, 500);
    scene->addChild(label);
    return scene;
}

// The game with the fixture screen running.
class ScriptPlayerTest : public testing::Test {
protected:
    void SetUp() override
    {
        director()->replaceScene(fixtureScene(heard));
        game.run("wait 0.1");
        ASSERT_EQ(director()->getRunningScene()->getName(), "Fixture");
    }

    std::string errorOf(const std::string& line)
    {
        try {
            game.run(line);
        } catch (const ScriptError& error) {
            return error.what();
        }
        return "no error";
    }

    unsigned long long framesFor(const std::string& line)
    {
        unsigned long long before = director()->getFrameCount();
        game.run(line);
        return director()->getFrameCount() - before;
    }

    Heard heard;
    TemporaryDirectory folder;
    HeadlessGame game{folder.path()};
};

TEST_F(ScriptPlayerTest, TouchCommandsDeliverTheirPhasesAtTheirPointsAFrameEach)
{
    EXPECT_EQ(framesFor("tap 300 20"), 2u);
    EXPECT_EQ(framesFor("down 300 30"), 1u);
    EXPECT_EQ(framesFor("move 290 40.5"), 1u);
    EXPECT_EQ(framesFor("up 290 40.5"), 1u);
    game.run("down 10 500");
    game.run("cancel 12 500");
    EXPECT_EQ(heard.touches, (std::vector<std::string>{"began 300,20", "ended 300,20", "began 300,30", "moved 290,40.5",
                                                       "ended 290,40.5", "began 10,500", "cancelled 12,500"}));
    EXPECT_TRUE(heard.presses.empty());
}

TEST_F(ScriptPlayerTest, TapsANodeByNameAndTheFrontMostButtonByTitle)
{
    game.run("tap @okButton");
    game.run("tap \"OK\"");
    game.run("tap \"Same\"");
    EXPECT_EQ(heard.presses, (std::vector<std::string>{"okButton began", "okButton ended", "okButton began",
                                                       "okButton ended", "frontSame began", "frontSame ended"}));
    EXPECT_TRUE(heard.touches.empty());
}

TEST_F(ScriptPlayerTest, RefusesWhatIsNotShown)
{
    EXPECT_EQ(errorOf("tap @hiddenButton"), "no visible node named \"hiddenButton\"");
    EXPECT_EQ(errorOf("tap @insideHidden"), "no visible node named \"insideHidden\"");
    EXPECT_EQ(errorOf("tap @nothing"), "no visible node named \"nothing\"");
    EXPECT_EQ(errorOf("tap \"Hidden\""), "no visible button or menu item titled \"Hidden\"");
    EXPECT_EQ(errorOf("tap \"Only a label\""), "no visible button or menu item titled \"Only a label\"");
    EXPECT_EQ(errorOf("tap \"ok\""), "no visible button or menu item titled \"ok\"");
    EXPECT_TRUE(heard.presses.empty());
    EXPECT_TRUE(heard.touches.empty());
}

TEST_F(ScriptPlayerTest, HoldKeepsTheFingerDownForItsSeconds)
{
    game.run("hold 300 20 1.5");
    ASSERT_EQ(heard.touches, (std::vector<std::string>{"began 300,20", "ended 300,20"}));
    EXPECT_NEAR(heard.touchTimes[1] - heard.touchTimes[0], 1.5, 1e-9);
}

TEST_F(ScriptPlayerTest, WaitPassesTimeInFramesOfTheAnimationInterval)
{
    double before = director()->getTotalTime();
    EXPECT_EQ(framesFor("wait 1"), 30u);
    EXPECT_NEAR(director()->getTotalTime() - before, 1.0, 1e-9);
    EXPECT_EQ(framesFor("wait 0.01"), 1u);
    EXPECT_EQ(framesFor("wait 0"), 0u);
}

TEST_F(ScriptPlayerTest, BackKeyIsPressedAndReleased)
{
    game.run("key back");
    EXPECT_EQ(heard.keys, (std::vector<std::string>{"pressed", "released"}));
}

TEST_F(ScriptPlayerTest, TheClockStandsStillInTheBackground)
{
    game.run("background");
    EXPECT_FALSE(director()->isAnimating());
    double before = director()->getTotalTime();
    game.run("wait 2");
    EXPECT_EQ(director()->getTotalTime(), before);
    game.run("foreground");
    EXPECT_TRUE(director()->isAnimating());
    game.run("wait 1");
    EXPECT_NEAR(director()->getTotalTime() - before, 1.0, 1e-9);
}

TEST_F(ScriptPlayerTest, ShotIsTheScreenTopRowFirst)
{
    std::string path = game.writableDir() + "shot.png";
    game.run("shot " + path);
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    EXPECT_EQ(shot->w, 640);
    EXPECT_EQ(shot->h, 1096);
    auto pixel = [&](int x, int y) {
        const uint8_t* p = static_cast<const uint8_t*>(shot->pixels) + y * shot->pitch + x * 4;
        return std::vector<int>{p[0], p[1], p[2]};
    };
    // The red marker is 20 x 10 points at the bottom-left corner of the design area.
    EXPECT_EQ(pixel(2, 1094), (std::vector<int>{255, 0, 0}));
    EXPECT_EQ(pixel(38, 1078), (std::vector<int>{255, 0, 0}));
    EXPECT_EQ(pixel(42, 1094), (std::vector<int>{244, 239, 230}));
    EXPECT_EQ(pixel(2, 2), (std::vector<int>{244, 239, 230}));
    SDL_FreeSurface(shot);
}

const picojson::value* nodeNamed(const picojson::value& dump, const std::string& name)
{
    for (const picojson::value& node : dump.get("nodes").get<picojson::array>())
        if (node.get("name").to_str() == name)
            return &node;
    return nullptr;
}

TEST_F(ScriptPlayerTest, DumpListsEveryNodeWithItsFields)
{
    std::string path = game.writableDir() + "dump.json";
    game.run("dump " + path);
    std::ifstream file(path);
    std::string written((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(written, game.dumpText());

    picojson::value dump = game.dump();
    EXPECT_EQ(dump.get("scene").to_str(), "Fixture");
    const picojson::value* ok = nodeNamed(dump, "okButton");
    ASSERT_NE(ok, nullptr);
    for (const char* field :
         {"type", "name", "tag", "text", "image", "x", "y", "w", "h", "visible", "shown", "opacity", "color"})
        EXPECT_TRUE(ok->contains(field)) << field;
    EXPECT_EQ(ok->get("type").to_str(), "Button");
    EXPECT_EQ(ok->get("text").to_str(), "OK");
    EXPECT_EQ(ok->get("x").get<double>(), 60);
    EXPECT_EQ(ok->get("y").get<double>(), 80);
    EXPECT_EQ(ok->get("w").get<double>(), 80);
    EXPECT_EQ(ok->get("h").get<double>(), 40);
    EXPECT_EQ(ok->get("opacity").get<double>(), 255);

    const picojson::value* marker = nodeNamed(dump, "marker");
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->get("color").serialize(), "[255,0,0]");

    const picojson::value* hidden = nodeNamed(dump, "hiddenButton");
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(hidden->get("visible").get<bool>());
    EXPECT_FALSE(hidden->get("shown").get<bool>());
    const picojson::value* inside = nodeNamed(dump, "insideHidden");
    ASSERT_NE(inside, nullptr);
    EXPECT_TRUE(inside->get("visible").get<bool>());
    EXPECT_FALSE(inside->get("shown").get<bool>());
    EXPECT_EQ(nodeNamed(dump, "caption")->get("text").to_str(), "Only a label");
}

TEST_F(ScriptPlayerTest, AScriptStopsAtQuitAndNamesItsBadLine)
{
    try {
        game.runScript("wait 0\r\n\n# a comment\ntap @nothing\r\nquit\n");
        ADD_FAILURE() << "the bad line was played";
    } catch (const ScriptError& error) {
        EXPECT_EQ(std::string(error.what()), "line 4 (\"tap @nothing\"): no visible node named \"nothing\"");
    }
    EXPECT_FALSE(game.hasEnded());
    game.runScript("tap 300 20\nquit\njump\n");
    EXPECT_TRUE(game.hasEnded());
    EXPECT_EQ(heard.touches.size(), 2u);
}

}  // namespace
