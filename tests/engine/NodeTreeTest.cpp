#include "EngineTest.h"

#include "engine/core/Node.h"
#include "engine/render/Label.h"
#include "engine/render/Layer.h"

#include <vector>

using engine::Node;

namespace {

std::vector<std::string> namesInDrawingOrder(Node* root)
{
    std::vector<std::string> names;
    root->walkInDrawingOrder([&names](Node* node) { names.push_back(node->getName()); });
    return names;
}

Node* named(const std::string& name)
{
    auto* node = Node::create();
    node->setName(name);
    return node;
}

// Counts its notifications, to see what a removal during a callback does.
class CountingNode : public Node {
public:
    static CountingNode* create() { return engine::createAutoreleased<CountingNode>(); }
    void onExit() override
    {
        Node::onExit();
        ++exits;
    }
    int exits = 0;
};

// Takes itself away when it leaves the stage.
class SelfRemovingNode : public CountingNode {
public:
    static SelfRemovingNode* create() { return engine::createAutoreleased<SelfRemovingNode>(); }
    void onExit() override
    {
        CountingNode::onExit();
        removeFromParent();
    }
};

}  // namespace

// A game class outside any namespace, as the game's screens are.
class GamePanel : public engine::Layer {};

using NodeTree = EngineTest;

TEST_F(NodeTree, ChildrenDrawInZOrderThenArrivalWithNegativeZBehindParent)
{
    auto* root = named("root");
    root->addChild(named("a"), 1);
    root->addChild(named("b"), -1);
    root->addChild(named("c"), 0);
    root->addChild(named("d"), 1);
    root->addChild(named("e"), -1);
    EXPECT_EQ(namesInDrawingOrder(root), (std::vector<std::string>{"b", "e", "root", "c", "a", "d"}));

    // A new z-order puts the node in front of its new peers.
    root->getChildByName("a")->setLocalZOrder(-1);
    EXPECT_EQ(namesInDrawingOrder(root), (std::vector<std::string>{"b", "e", "a", "root", "c", "d"}));
}

TEST_F(NodeTree, FindByNameLooksAtChildrenOrWithSlashesAtTheWholeSubtree)
{
    auto* root = named("root");
    auto* panel = named("panel");
    auto* deepTitle = named("title");
    auto* frontTitle = named("title");
    root->addChild(panel, 0);
    panel->addChild(deepTitle);
    root->addChild(frontTitle, 5);

    struct Case {
        const char* name;
        Node* expected;
    } cases[] = {
        {"panel", panel},       {"title", frontTitle},  // direct children only
        {"//title", deepTitle},  // depth first, in drawing order: the panel's subtree comes first
        {"//panel", panel},     {"//missing", nullptr},
        {"missing", nullptr},   {"//root", nullptr},  // the node itself is not its own descendant
    };
    for (const Case& c : cases)
        EXPECT_EQ(root->findChild(c.name), c.expected) << c.name;

    std::vector<Node*> all;
    root->enumerateChildren("//title", [&all](Node* node) {
        all.push_back(node);
        return false;
    });
    EXPECT_EQ(all, (std::vector<Node*>{deepTitle, frontTitle}));
}

TEST_F(NodeTree, WorldBoundingBoxFollowsAnchorScaleAndAncestors)
{
    auto* scene = runScene();
    auto* parent = Node::create();
    parent->setPosition(100, 200);
    parent->setScale(2);
    auto* child = Node::create();
    child->setContentSize(engine::Size(10, 20));
    child->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    child->setPosition(5, 5);
    parent->addChild(child);
    scene->addChild(parent);

    EXPECT_EQ(child->getBoundingBox(), engine::Rect(0, -5, 10, 20));
    EXPECT_EQ(child->getWorldBoundingBox(), engine::Rect(100, 190, 20, 40));
    EXPECT_EQ(child->convertToNodeSpace(engine::Vec2(110, 210)), engine::Vec2(5, 10));

    // Collapsed to nothing (a bar that shrank away), the node covers no point at all.
    parent->setScale(0, 1);
    const engine::Rect content(engine::Vec2(), child->getContentSize());
    for (engine::Vec2 world : {engine::Vec2(100, 200), engine::Vec2(5, 5), engine::Vec2(0, 0)})
        EXPECT_FALSE(content.containsPoint(child->convertToNodeSpace(world))) << world.x << "," << world.y;
}

TEST_F(NodeTree, OpacityAndColourCascadeOnlyFromParentsThatCascade)
{
    auto* parent = Node::create();
    auto* child = Node::create();
    parent->addChild(child);
    parent->setOpacity(128);
    parent->setColor({255, 0, 128});
    child->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    EXPECT_EQ(child->getDisplayedColor(), engine::Color3B::White);

    parent->setCascadeOpacityEnabled(true);
    parent->setCascadeColorEnabled(true);
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(child->getDisplayedColor(), (engine::Color3B{255, 0, 128}));

    parent->setVisible(false);
    EXPECT_TRUE(child->isVisible());
    EXPECT_FALSE(child->isShown());
}

TEST_F(NodeTree, NodeRemovedInItsOwnCallbackLivesUntilTheFrameEnds)
{
    auto* scene = runScene();
    auto* node = CountingNode::create();
    scene->addChild(node);
    node->retain();  // the test watches it; the tree's reference is what the removal drops
    bool stillUsable = false;
    node->scheduleOnce(
        [node, &stillUsable](float) {
            node->removeFromParent();
            stillUsable = node->getParent() == nullptr && node->exits == 1;
        },
        0.1f, "remove");
    frames(4);
    EXPECT_TRUE(stillUsable);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_EQ(node->getReferenceCount(), 1u);  // the pool gave the tree's reference back at frame end
    node->release();
}

TEST_F(NodeTree, ANodeThatRemovesItselfOnLeavingLeavesOnce)
{
    auto* scene = runScene();
    auto* node = SelfRemovingNode::create();
    node->retain();
    scene->addChild(node);
    scene->removeChild(node);
    EXPECT_EQ(node->exits, 1);
    EXPECT_EQ(node->getParent(), nullptr);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    frames(1);
    EXPECT_EQ(node->getReferenceCount(), 1u);  // handed to the pool once, not twice
    node->release();
}

TEST_F(NodeTree, TreeRefusesChangesWhileDrawn)
{
    // A node that tries to change the tree while it is drawn.
    class Meddler : public Node {
    public:
        void draw(engine::Renderer&, const engine::AffineTransform&, uint8_t, engine::Color3B) override
        {
            getParent()->addChild(Node::create());
        }
    };
    auto* scene = runScene();
    scene->addChild(engine::createAutoreleased<Meddler>());
    frames(1);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
}

TEST_F(NodeTree, TypeNameShowsTheMostDerivedClass)
{
    auto* panel = engine::createAutoreleased<GamePanel>();
    EXPECT_EQ(panel->typeName(), "GamePanel");
    EXPECT_EQ(engine::Layer::create()->typeName(), "Layer");
    EXPECT_EQ(engine::Label::create()->typeName(), "Label");
}
