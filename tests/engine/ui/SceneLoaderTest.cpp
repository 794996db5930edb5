/*
 * Loads scenes from JSON and checks the node tree that results, together with what the loader
 * writes to standard error. One test goes through a complete file field by field, one feeds input
 * that cannot be read at all, and one mixes faulty nodes with good ones. Most checks look nodes up
 * by name through find(), and loadCapturing() wraps each load so that its messages can be
 * compared. Loaded trees are added to the scene only where the test touches or draws them.
 */
#include "UiTest.h"

#include "engine/render/ColorLayer.h"
#include "engine/render/Label.h"
#include "engine/render/Layer.h"
#include "engine/render/NineSliceSprite.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageWidget.h"
#include "engine/ui/TextWidget.h"

#include <string>
#include <vector>

using engine::Node;
using engine::SceneLoader;
using engine::Vec2;

namespace {

class SceneLoaderTest : public UiTest {
protected:
    // Searches the whole tree below `root` by name, then checks the type. The checks are non-fatal
    // because a fatal one may not stand in a function that returns a value, so a missing or
    // mistyped node still gives null to the caller. A missing name records two failures, since
    // casting null gives null again.
    template <class T>
    T* find(Node* root, const std::string& name)
    {
        Node* node = root->findChild("//" + name);
        EXPECT_NE(node, nullptr) << name;
        auto* typed = dynamic_cast<T*>(node);
        EXPECT_NE(typed, nullptr) << name << " is a " << (node ? node->typeName() : "nothing");
        return typed;
    }

    // Loads with standard error captured; returns what was written there.
    std::string loadCapturing(const std::function<Node*()>& load, Node*& node)
    {
        // The load has to run between these two calls, which is why it comes in as a function. The
        // text is the return value, so the node goes out through the reference.
        testing::internal::CaptureStderr();
        node = load();
        return testing::internal::GetCapturedStderr();
    }
};

}  // namespace

TEST_F(SceneLoaderTest, BuildsEveryKindWithItsFieldsAndNamesFoundAnywhere)
{
    Node* root = nullptr;
    std::string messages = loadCapturing([] { return SceneLoader::load("publish/EveryKind.json"); }, root);
    // The comparison is with the entire output, so even a harmless notice from the loader fails
    // the test.
    EXPECT_EQ(messages, "") << "a sound file loads silently";
    // Fatal, because the lines below use `root` directly.
    ASSERT_NE(dynamic_cast<engine::Layer*>(root), nullptr);
    EXPECT_EQ(root->getName(), "root");
    EXPECT_EQ(root->getContentSize(), engine::Size(320, 548));

    auto* paper = find<engine::ColorLayer>(root, "paper");
    EXPECT_EQ(paper->getColor(), (engine::Color3B{244, 239, 230}));
    EXPECT_EQ(paper->getOpacity(), 200);

    auto* time = find<engine::Label>(root, "timeLabel");
    EXPECT_EQ(time->getString(), "00:00");
    EXPECT_EQ(time->getSystemFontName(), "Helvetica-Bold");
    EXPECT_EQ(time->getSystemFontSize(), 16);
    EXPECT_EQ(time->getTextColor().rgb(), (engine::Color3B{43, 45, 66}));
    EXPECT_EQ(time->getAnchorPoint(), Vec2(0, 0.5f));
    // Converts the label's own origin to world coordinates, so the positions of its parents are
    // added in. Comparing getPosition() would not show whether the label hangs under the right
    // parent.
    EXPECT_EQ(time->convertToWorldSpace(Vec2()).x, 12) << "placed inside its parent";

    auto* level = find<engine::TextWidget>(root, "levelLabel");
    EXPECT_EQ(level->getText(), "Expert");
    EXPECT_EQ(level->getHorizontalAlignment(), engine::TextHAlignment::Right);
    EXPECT_EQ(level->getContentSize().width, 100);

    auto* board = find<engine::Sprite>(root, "board");
    EXPECT_EQ(board->shownImage(), "key.png");
    // The image itself is far smaller, so this size can only come from the scene file.
    EXPECT_EQ(board->getContentSize(), engine::Size(300, 300));
    // Reads the order of the children, not just a stored z value: the node with the lowest z-order
    // has to be sorted to the front of the list.
    EXPECT_EQ(root->getChildren().front(), board) << "z-order -1 draws first";

    auto* light = find<engine::Sprite>(root, "light");
    EXPECT_EQ(light->shownImage(), "keys/on.png");
    // Two different factors, so that swapping x and y, or using one for both, would show.
    EXPECT_EQ(light->getScaleX(), 2);
    EXPECT_EQ(light->getScaleY(), 0.5f);

    auto* panel = find<engine::NineSliceSprite>(root, "panel");
    EXPECT_EQ(panel->getCapInsets(), engine::Rect(4, 4, 12, 12));
    EXPECT_FALSE(panel->isVisible());

    auto* key = find<engine::Button>(root, "Button_1");
    EXPECT_EQ(key->getTag(), 1);
    EXPECT_EQ(key->getTitleText(), "1");
    EXPECT_EQ(key->getTitleFontSize(), 20);
    EXPECT_EQ(key->getTitleColor(), (engine::Color3B{43, 45, 66}));
    EXPECT_TRUE(key->isNineSliceEnabled());
    EXPECT_EQ(key->getContentSize(), engine::Size(32, 40));
    EXPECT_EQ(key->shownImage(), "keys/off.png");
    // The counterpart of the board's check: front and back together show that the children are
    // sorted by z-order and not left in file order.
    EXPECT_EQ(root->getChildren().back(), key) << "z-order 2 draws last";

    auto* check = find<engine::ImageWidget>(root, "image_check1");
    EXPECT_EQ(check->getImage(), "keys/on.png");
    EXPECT_EQ(check->getContentSize(), engine::Size(20, 16));

    // The loaded keys work once on the stage.
    scene()->addChild(root);
    int presses = 0;
    // Adds 1 for an Ended phase and 0 for the others. A release outside the button would arrive as
    // Cancelled and leave the count at 0.
    key->setTouchHandler(
        [&presses](engine::Widget*, engine::TouchPhase phase) { presses += phase == engine::TouchPhase::Ended; });
    tap(20, 150);
    EXPECT_EQ(presses, 1);
}

TEST_F(SceneLoaderTest, ABrokenFileGivesAnEmptyNodeAndOneClearMessage)
{
    // `says` is only a part of the message, so the parser's own wording after it may vary.
    struct Case {
        const char* name;
        std::function<Node*()> load;
        std::string says;
    };
    // The cases cover the stages at which a load can stop: opening the file, parsing the text, and
    // checking that the root is an object. In the last one 1e400 is well-formed JSON, but a double
    // ends near 1.8e308, so the parser refuses it.
    const std::vector<Case> cases = {
        {"missing file", [] { return SceneLoader::load("publish/NoSuchScene.json"); },
         "publish/NoSuchScene.json: not found"},
        {"bad JSON", [] { return SceneLoader::loadFromString("{\"kind\": \"layer\", ", "cut.json"); },
         "cut.json: not valid JSON"},
        {"not an object", [] { return SceneLoader::loadFromString("[1, 2]", "list.json"); },
         "list.json: the root is not"},
        {"empty", [] { return SceneLoader::loadFromString("", "empty.json"); }, "empty.json: not valid JSON"},
        {"number beyond a double",
         [] { return SceneLoader::loadFromString(R"({"kind": "layer", "position": [1e400, 0]})", "huge.json"); },
         "huge.json: not valid JSON"},
    };
    for (const Case& c : cases) {
        Node* node = nullptr;
        std::string messages = loadCapturing(c.load, node);
        // Callers get a node even on failure, so they need no null check. This check is fatal
        // because the next line uses the node.
        ASSERT_NE(node, nullptr) << c.name;
        EXPECT_EQ(node->getChildrenCount(), 0u) << c.name;
        EXPECT_NE(messages.find(c.says), std::string::npos) << c.name << ": " << messages;
        // Counting line ends proves there is exactly one message: a second complaint about the
        // same file, or a message without its line end, would fail.
        EXPECT_EQ(std::count(messages.begin(), messages.end(), '\n'), 1) << c.name << ": " << messages;
    }
}

TEST_F(SceneLoaderTest, AFaultyNodeIsReportedAndTheRestStillLoads)
{
    // Each child carries at least one fault beside something valid. The node paths in the messages
    // count from 0, so the button is root/1 and the label with the bad position root/3.
    const char* json = R"({
      "name": "root",
      "children": [
        {"kind": "wobble", "name": "odd", "children": [{"kind": "label", "name": "inner", "text": "kept"}]},
        {"kind": "button", "name": "Button_2", "tag": "two", "title": "2", "colour": [1, 2, 3]},
        {"kind": "sprite", "name": "ghost", "image": "no-such-image.png"},
        {"kind": "label", "name": "wide", "text": "x", "position": [1, "y"], "fontSize": 18}
      ]
    })";
    Node* root = nullptr;
    std::string messages = loadCapturing([json] { return SceneLoader::loadFromString(json, "faulty.json"); }, root);

    EXPECT_EQ(find<engine::Label>(root, "inner")->getString(), "kept") << "children of an unknown kind stay";
    // An unknown kind is replaced by a plain node that keeps its name and place in the tree;
    // without it the children would have no parent.
    EXPECT_EQ(find<Node>(root, "odd")->typeName(), "Node");
    auto* button = find<engine::Button>(root, "Button_2");
    // The tag is text where a number is needed, so it stays at the default, while the title of the
    // same button is still read.
    EXPECT_EQ(button->getTag(), Node::kNoTag);
    EXPECT_EQ(button->getTitleText(), "2");
    auto* ghost = find<engine::Sprite>(root, "ghost");
    EXPECT_EQ(ghost->getTexture(), nullptr) << "shows nothing";
    auto* wide = find<engine::Label>(root, "wide");
    // One bad entry rejects the whole field: the valid 1 is not used for x, and the position stays
    // at zero. The font size that follows in the JSON is read all the same.
    EXPECT_EQ(wide->getPosition(), Vec2());
    EXPECT_EQ(wide->getSystemFontSize(), 18);

    // Each fault must leave its own message, the button two of them. The search is for parts of
    // the text, so neither order nor extra words matter.
    for (const char* expected : {"faulty.json: node root/0 \"odd\": unknown kind \"wobble\"",
                                 "node root/1 \"Button_2\": field \"tag\" should be a whole number",
                                 "node root/1 \"Button_2\": unknown field \"colour\"", "no-such-image.png",
                                 "node root/3 \"wide\": field \"position\" should be an array of 2 numbers"})
        EXPECT_NE(messages.find(expected), std::string::npos) << expected << "\nin:\n" << messages;

    // Drawing the ghost costs nothing and says nothing more.
    scene()->addChild(root);
    // A fresh capture, because the first one ended with the load. It covers only the drawing and
    // would catch a complaint repeated every frame.
    testing::internal::CaptureStderr();
    frames(3);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}
