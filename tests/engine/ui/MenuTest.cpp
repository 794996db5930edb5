/*
 * Checks menu items through touches: a toggle that steps through its items on release, and a
 * sprite item that swaps pictures while held and runs a callback. The fixture loads a sprite sheet
 * first, because the toggle's pictures are frames of it, and its toggle callback records the
 * sender and the new index. The tests then compare those records with the state of the item and
 * with the image in view.
 */
#include "UiTest.h"

#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/Menu.h"
#include "engine/ui/SpriteMenuItem.h"
#include "engine/ui/ToggleMenuItem.h"

#include <vector>

using engine::Menu;
using engine::MenuItem;
using engine::Sprite;
using engine::SpriteMenuItem;
using engine::ToggleMenuItem;

namespace {

class MenuTest : public UiTest {
protected:
    void SetUp() override
    {
        // The base goes first, so that the engine is set up before frames are added to its cache.
        // A failed load is fatal here, and the test framework then skips the test body.
        UiTest::SetUp();
        ASSERT_TRUE(engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("publish/keys.plist"));
    }

    SpriteMenuItem* frameItem(const char* frame)
    {
        // Normal and selected pictures are two sprites of the same frame, so pressing changes
        // nothing visible and the shown frame depends only on the toggle's index.
        return SpriteMenuItem::create(Sprite::createWithSpriteFrameName(frame),
                                      Sprite::createWithSpriteFrameName(frame));
    }

    // The memo switch of the play screen: off, then on, filling a 40 x 30 place holder whose
    // lower-left corner is at (180, 185).
    ToggleMenuItem* addSwitch()
    {
        // The callback reads the index from the sender at the moment of the call, so `indices`
        // shows whether the toggle steps before or after it calls.
        auto* toggle = ToggleMenuItem::create(
            [this](MenuItem* sender) {
                senders.push_back(sender);
                indices.push_back(static_cast<ToggleMenuItem*>(sender)->getSelectedIndex());
            },
            {frameItem("keys/off.png"), frameItem("keys/on.png")});
        auto* holder = engine::Node::create();
        holder->setContentSize(engine::Size(40, 30));
        holder->setPosition(180, 185);
        // The toggle takes the holder's 40 x 30, larger than its 20 x 20 pictures, so a touch in
        // the margin around the picture counts too.
        toggle->setContentSize(holder->getContentSize());
        toggle->setAnchorPoint(holder->getAnchorPoint());
        auto* menu = Menu::create({toggle});
        menu->setContentSize(holder->getContentSize());
        menu->setAnchorPoint(holder->getAnchorPoint());
        // Menu and toggle share the holder's size and anchor, so with the menu at the origin all
        // three cover the same rectangle.
        menu->setPosition(0, 0);
        holder->addChild(menu);
        scene()->addChild(holder);
        return toggle;
    }

    // The image the toggle shows now.
    static std::string shownFrame(ToggleMenuItem* toggle)
    {
        // The cast holds because addSwitch() fills the toggle with sprite items only.
        auto* item = static_cast<SpriteMenuItem*>(toggle->getSelectedItem());
        return item->getNormalImage()->shownImage();
    }

    std::vector<MenuItem*> senders;
    std::vector<int> indices;
};

}  // namespace

TEST_F(MenuTest, ToggleStepsThroughItsItemsOnEachReleaseOverIt)
{
    auto* toggle = addSwitch();
    ASSERT_EQ(toggle->getSelectedIndex(), 0);
    EXPECT_EQ(shownFrame(toggle), "keys/off.png");

    // The middle of the holder: 180 + 40 / 2 and 185 + 30 / 2.
    engine::Vec2 centre(200, 200);
    tap(centre.x, centre.y);
    EXPECT_EQ(toggle->getSelectedIndex(), 1);
    EXPECT_EQ(shownFrame(toggle), "keys/on.png");
    tap(centre.x, centre.y);
    EXPECT_EQ(toggle->getSelectedIndex(), 0);
    EXPECT_EQ(indices, (std::vector<int>{1, 0})) << "the callback sees the new state";
    EXPECT_EQ(senders, (std::vector<MenuItem*>{toggle, toggle}));

    down(centre.x, centre.y);
    // x = 300 is well past the right edge at 220. The press alone must not step the toggle.
    up(centre.x + 100, centre.y);
    EXPECT_EQ(toggle->getSelectedIndex(), 0) << "released elsewhere: no toggle";
    EXPECT_EQ(indices.size(), 2u);
}

TEST_F(MenuTest, ToggleCentresItsPictureAndSetIndexDoesNotCallBack)
{
    auto* toggle = addSwitch();
    EXPECT_EQ(toggle->getWorldBoundingBox(), engine::Rect(180, 185, 40, 30));
    // The 20 x 20 picture is centred in 40 x 30: 180 + (40 - 20) / 2 = 190 across and 185 + (30 -
    // 20) / 2 = 190 up.
    EXPECT_EQ(toggle->getSelectedItem()->getWorldBoundingBox(), engine::Rect(190, 190, 20, 20));

    toggle->setSelectedIndex(1);
    // There are two items, so 7 is out of range: it must leave the index at 1, neither clamping
    // nor wrapping around.
    toggle->setSelectedIndex(7);
    EXPECT_EQ(toggle->getSelectedIndex(), 1);
    EXPECT_TRUE(indices.empty());
}

TEST_F(MenuTest, SpriteItemShowsItsSelectedImageWhileHeldAndActsOnReleaseOverIt)
{
    // Captured by reference, so the counter has to outlive the touches below.
    int activations = 0;
    auto* item = SpriteMenuItem::create(Sprite::create("key.png"), Sprite::create("key_pressed.png"), nullptr,
                                        [&activations](MenuItem*) { ++activations; });
    item->setPosition(60, 60);
    scene()->addChild(Menu::create({item}));
    down(60, 60);
    EXPECT_TRUE(item->getSelectedImage()->isVisible());
    EXPECT_FALSE(item->getNormalImage()->isVisible());
    // 30 points to the side is off the 20-point-wide item. The finger then returns before lifting,
    // so this one press still counts as an activation.
    move(90, 60);
    EXPECT_FALSE(item->getSelectedImage()->isVisible()) << "the finger left it";
    move(60, 60);
    up(60, 60);
    EXPECT_EQ(activations, 1);
    EXPECT_TRUE(item->getNormalImage()->isVisible());

    item->setEnabled(false);
    tap(60, 60);
    EXPECT_EQ(activations, 1) << "disabled";
}
