/*
 * Drives a button with simulated touches and checks the phases it reports, the image or colour it
 * draws and which touches it lets through. Each test builds its button on the fixture's scene,
 * feeds it touches through the base class's helpers, then compares the recorded phase names, the
 * shown image or single pixels. The touch handler writes into a list the fixture owns, so a test
 * that runs several cases on one button has to empty that list before each of them.
 */
#include "UiTest.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/TouchListener.h"
#include "engine/ui/Button.h"
#include "support/touchPhaseName.h"

#include <string>
#include <vector>

using engine::Button;
using engine::TouchPhase;

namespace {

// Holds what the callbacks write to. The lambdas below capture the fixture's `this`, so the
// records live here and not in locals of the helper functions, which are gone by the time a touch
// arrives.
class ButtonTest : public UiTest {
protected:
    // A button of the 20 x 20 image "key.png" centred at (100, 100): it covers 90..110 both ways.
    Button* addButton(const std::string& pressedImage = "")
    {
        // An empty pressed image selects the mode in which the button has only one picture; the
        // darkening test relies on this default.
        auto* button = Button::create("key.png", pressedImage);
        button->setPosition(100, 100);
        // Phases are stored as words, so a failed comparison prints readable lists.
        button->setTouchHandler([this](engine::Widget*, TouchPhase phase) { phases.push_back(touchPhaseName(phase)); });
        // The z-order of 1 puts the button in front of the scene itself, to which the listener of
        // listenBehind() is attached.
        scene()->addChild(button, 1);
        return button;
    }

    // Whether a listener behind the button heard the touch begin.
    bool& listenBehind()
    {
        // Returns a reference to the flag, so a test can both read it after a touch and reset it
        // between cases. It is called once per test, after the button exists.
        auto* listener = engine::TouchListener::create();
        listener->onTouchBegan = [this](engine::Touch*) {
            heardBehind = true;
            return true;
        };
        director()->getEventDispatcher().addListener(listener, scene());
        return heardBehind;
    }

    // Grows with each touch step and is not emptied by addButton() or by the touch helpers.
    std::vector<std::string> phases;
    bool heardBehind = false;
};

struct Step {
    char phase;  // d(own), m(ove), u(p), c(ancel)
    float x, y;
};

// One row of the table: the steps are played in order, and `reported` is the full list expected,
// so an extra phase fails as much as a missing one.
struct PhaseCase {
    const char* name;
    std::vector<Step> steps;
    std::vector<std::string> reported;
};

}  // namespace

TEST_F(ButtonTest, ReportsPhasesEndingOnlyWhenReleasedOverIt)
{
    // The edges belong to the button: (90, 110) is a corner of the 90..110 square and counts as a
    // hit, while x = 111 is one point outside. The last case shows that the press decides: a
    // finger that begins outside and slides in is ignored to the end.
    const std::vector<PhaseCase> cases = {
        {"tap", {{'d', 100, 100}, {'u', 100, 100}}, {"began", "ended"}},
        {"tap on the edge", {{'d', 90, 110}, {'u', 90, 110}}, {"began", "ended"}},
        {"released outside", {{'d', 100, 100}, {'m', 150, 100}, {'u', 150, 100}}, {"began", "moved", "cancelled"}},
        {"released outside without a move", {{'d', 100, 100}, {'u', 200, 200}}, {"began", "cancelled"}},
        {"out and back in",
         {{'d', 100, 100}, {'m', 150, 100}, {'m', 110, 100}, {'u', 110, 100}},
         {"began", "moved", "moved", "ended"}},
        {"cancelled by the system", {{'d', 100, 100}, {'c', 100, 100}}, {"began", "cancelled"}},
        {"began beside it", {{'d', 111, 100}, {'m', 100, 100}, {'u', 100, 100}}, {}},
    };
    addButton();
    for (const PhaseCase& c : cases) {
        // One button serves the whole table, so the phases of the previous case must go first.
        // Each case also ends with an up or a cancel, which leaves no finger down for the next.
        phases.clear();
        for (const Step& step : c.steps) {
            // Anything other than d, m or u falls through to Cancelled, so a mistyped letter would
            // be played as a cancel.
            TouchPhase phase = step.phase == 'd'   ? TouchPhase::Began
                               : step.phase == 'm' ? TouchPhase::Moved
                               : step.phase == 'u' ? TouchPhase::Ended
                                                   : TouchPhase::Cancelled;
            touch(phase, step.x, step.y);
        }
        EXPECT_EQ(phases, c.reported) << c.name;
    }
}

TEST_F(ButtonTest, SwallowsWhatItClaimsAndLetsThroughWhatItIgnores)
{
    auto* button = addButton();
    // This must stay a reference. A plain bool would copy the value false now and never see the
    // listener's later write.
    bool& heard = listenBehind();
    tap(100, 100);
    EXPECT_FALSE(heard) << "the button claimed the touch";

    // Each entry turns off one switch. They are functions and not flags because the three switches
    // have different setters.
    const std::vector<std::pair<const char*, std::function<void()>>> ignoring = {
        {"disabled", [button] { button->setEnabled(false); }},
        {"hidden", [button] { button->setVisible(false); }},
        {"touch off", [button] { button->setTouchEnabled(false); }},
    };
    for (const auto& [name, makeDeaf] : ignoring) {
        // Turns all three switches back on, so that the one makeDeaf() turns off is the only
        // reason for the button to ignore the tap.
        button->setEnabled(true);
        button->setVisible(true);
        button->setTouchEnabled(true);
        makeDeaf();
        phases.clear();
        heard = false;
        tap(100, 100);
        // Both halves matter: the button stays silent and the touch travels on. A button that
        // swallowed the touch without reporting it would pass the first check and fail the second.
        EXPECT_TRUE(phases.empty()) << name;
        EXPECT_TRUE(heard) << name << ": the touch goes on to what is behind";
    }
}

TEST_F(ButtonTest, ShowsItsPressedImageOnlyWhileTheFingerIsOverIt)
{
    auto* button = addButton("key_pressed.png");
    EXPECT_EQ(button->shownImage(), "key.png");
    down(100, 100);
    EXPECT_EQ(button->shownImage(), "key_pressed.png");
    EXPECT_EQ(pixelAt(100, 100), (engine::Color3B{0xC8, 0x55, 0x3D}));
    // x = 150 is 40 points beyond the right edge at 110. The finger is still down, yet the normal
    // image returns; coming back and releasing inside must also end on the normal image.
    move(150, 100);
    EXPECT_EQ(button->shownImage(), "key.png");
    move(100, 100);
    up(100, 100);
    EXPECT_EQ(button->shownImage(), "key.png");
    EXPECT_EQ(pixelAt(100, 100), (engine::Color3B{0x2F, 0x7D, 0x8C}));
}

TEST_F(ButtonTest, WithoutAPressedImageItDarkensWhilePressedAndGreysWhenDisabled)
{
    auto* button = addButton();
    // Sampled from the untouched button, so the test needs no fixed colour and compares only with
    // this reading.
    engine::Color3B normal = pixelAt(100, 100);
    down(100, 100);
    engine::Color3B pressed = pixelAt(100, 100);
    // Compares the sum of the channels: darker overall is enough, and no single channel has to
    // fall.
    EXPECT_LT(pressed.r + pressed.g + pressed.b, normal.r + normal.g + normal.b);
    up(100, 100);
    EXPECT_EQ(pixelAt(100, 100), normal);

    button->setEnabled(false);
    EXPECT_NE(pixelAt(100, 100), normal);
}

TEST_F(ButtonTest, TakesItsImageSizeUntilASizeIsSetThenStretchesTheImage)
{
    auto* button = addButton();
    EXPECT_EQ(button->getContentSize(), engine::Size(20, 20)) << "40 pixels at content scale 2";
    // The order is part of the test: the size is set first and a new image loaded after it, to
    // show that loading does not bring back the image's own size.
    button->setNineSliceEnabled(true);
    button->setContentSize(engine::Size(110, 34));
    button->loadNormalImage("key_pressed.png");
    EXPECT_EQ(button->getContentSize(), engine::Size(110, 34));
    // The button is now 110 x 34 around (100, 100), so it covers x 45..155 and y 83..117. The
    // pixel (46, 116) lies one point inside its corner, and finding the new image's colour there
    // shows the picture fills the set size.
    EXPECT_EQ(pixelAt(100 - 54, 100 + 16), (engine::Color3B{0xC8, 0x55, 0x3D})) << "near the left top corner";
    phases.clear();
    // (150, 110) is inside the stretched button but outside the 90..110 square of the original
    // image.
    tap(150, 110);
    EXPECT_EQ(phases, (std::vector<std::string>{"began", "ended"})) << "the set size is what takes touches";
}

TEST_F(ButtonTest, FadesWithItsPanelUnlessItDoesNotCascade)
{
    auto* panel = engine::Node::create();
    panel->setCascadeOpacityEnabled(true);
    // Opacity 0 makes the difference as large as it can be: a button that follows the panel leaves
    // nothing of its own colour at its centre.
    panel->setOpacity(0);
    scene()->addChild(panel);
    auto* fading = Button::create("key.png");
    fading->setPosition(50, 50);
    auto* solid = Button::create("key.png");
    solid->setPosition(150, 50);
    // The flag is cleared on the button, while the panel goes on cascading. Both buttons have the
    // same parent and image, so this flag alone explains the different pixels.
    solid->setCascadeOpacityEnabled(false);
    panel->addChild(fading);
    panel->addChild(solid);

    engine::Color3B key{0x2F, 0x7D, 0x8C};
    EXPECT_NE(pixelAt(50, 50), key) << "fades with the panel";
    EXPECT_EQ(pixelAt(150, 50), key) << "stays solid while the panel fades";
}
