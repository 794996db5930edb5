#include "widgets/ModalAlert.h"

#include "DialogStage.h"

#include "engine/render/NineSliceSprite.h"

#include <algorithm>

namespace {

// The window is 320 x 548: the panel is centred at (160, 294), 260 wide, from x = 30.
constexpr double kPanelLeft = 30;
constexpr double kPanelCentreY = 294;
// Past the 0.15 s pop-in or fade-out.
constexpr double kSettled = 0.2;

class ModalAlertTest : public DialogStage {
protected:
    ModalAlert* showTwoButtons(const std::string& message)
    {
        auto* alert = ModalAlert::create();
        alert->show(
            scene, message, "Reset", [this] { log.push_back("first"); }, "Cancel", [this] { log.push_back("second"); });
        return alert;
    }

    std::vector<std::string> log;
};

TEST_F(ModalAlertTest, ButtonsStandOnTheRightAndLeftOrInTheMiddle)
{
    showTwoButtons("Reset the progress of No. 3?");
    pass(kSettled);
    const auto first = boxOf("Button", "Reset");
    const auto second = boxOf("Button", "Cancel");
    EXPECT_DOUBLE_EQ(first.centreX() - kPanelLeft, 195);
    EXPECT_DOUBLE_EQ(second.centreX() - kPanelLeft, 65);
    for (const auto& button : {first, second}) {
        EXPECT_DOUBLE_EQ(button.w, 110);
        EXPECT_DOUBLE_EQ(button.h, 34);
    }
    const auto panel = boxOf("NineSliceSprite");
    EXPECT_DOUBLE_EQ(first.centreY() - panel.y, 27);

    scene->removeAllChildren();
    ModalAlert::create()->show(scene, "Not quite!", "OK", nullptr);
    pass(kSettled);
    EXPECT_DOUBLE_EQ(boxOf("Button", "OK").centreX() - kPanelLeft, 130);
    EXPECT_EQ(dumpedOfType("Button").size(), 1u);
}

TEST_F(ModalAlertTest, KeysChooseEitherAnswerWithTheChoiceFramed)
{
    struct Case {
        std::vector<std::string> moves;
        const char* framed;
    };
    const Case cases[] = {
        {{}, "Reset"},        {{"left"}, "Cancel"}, {{"left", "left"}, "Cancel"}, {{"left", "right"}, "Reset"},
        {{"right"}, "Reset"}, {{"tab"}, "Cancel"},  {{"tab", "tab"}, "Reset"},    {{"shift+tab"}, "Cancel"},
    };
    for (const Case& c : cases) {
        scene->removeAllChildren();
        log.clear();
        showTwoButtons("Reset the progress of No. 3?");
        pass(kSettled);
        keys(c.moves);
        EXPECT_EQ(framedTitle(), c.framed) << testing::PrintToString(c.moves);
        keys({"enter"});
        EXPECT_EQ(log, std::vector<std::string>{c.framed == std::string("Reset") ? "first" : "second"})
            << testing::PrintToString(c.moves);
    }
}

TEST_F(ModalAlertTest, AnEnterPressedBeforeTheAlertOpenedAnswersNothing)
{
    engine::KeyEvent enter;
    enter.code = engine::KeyCode::Enter;
    engine::Director::getInstance()->injectKey(enter);
    showTwoButtons("Leave?");
    enter.pressed = false;
    engine::Director::getInstance()->injectKey(enter);
    pass(kSettled);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(framedTitle(), "Reset");
}

TEST_F(ModalAlertTest, FirstTitleBoldSecondRegular)
{
    auto* alert = showTwoButtons("Leave?");
    std::vector<std::pair<std::string, std::string>> fonts;
    alert->walkInDrawingOrder([&](engine::Node* node) {
        if (auto* button = dynamic_cast<engine::Button*>(node)) {
            fonts.emplace_back(button->getTitleText(), button->getTitleFontName());
            EXPECT_EQ(button->getTitleFontSize(), 14);
            EXPECT_EQ(button->getNormalImage(), "alertButton.png");
            EXPECT_TRUE(button->isNineSliceEnabled());
        }
    });
    std::sort(fonts.begin(), fonts.end());
    EXPECT_EQ(fonts,
              (std::vector<std::pair<std::string, std::string>>{{"Cancel", "Helvetica"}, {"Reset", "Helvetica-Bold"}}));
}

TEST_F(ModalAlertTest, VeilCoversTheWindowInFrontOfEverything)
{
    auto* other = engine::Node::create();
    scene->addChild(other, 1000);
    auto* alert = showTwoButtons("Leave?");
    pass(kSettled);
    EXPECT_EQ(alert->getLocalZOrder(), 2147483647);
    EXPECT_EQ(scene->getChildren().back(), alert);
    EXPECT_EQ(alert->getOpacity(), 80);
    EXPECT_EQ(alert->getColor(), (engine::Color3B{100, 100, 100}));
    const auto veil = alert->getWorldBoundingBox();
    EXPECT_EQ(veil.origin, engine::Vec2(0, 0));
    EXPECT_EQ(veil.size, engine::Size(320, 548));
}

TEST_F(ModalAlertTest, PanelGrowsWithALongMessageAroundTheSameCentre)
{
    showTwoButtons("Leave?");
    pass(kSettled);
    const auto shortPanel = boxOf("NineSliceSprite");
    const auto shortText = boxOf("Label", "Leave?");

    scene->removeAllChildren();
    const std::string longMessage =
        "Reset the progress of every puzzle? Saved games and clear times will be erased, and this "
        "cannot be undone. Are you quite sure you want to start over from the very beginning?";
    showTwoButtons(longMessage);
    pass(kSettled);
    const auto longPanel = boxOf("NineSliceSprite");
    const auto longText = boxOf("Label", longMessage);

    EXPECT_DOUBLE_EQ(shortPanel.w, 260);
    EXPECT_DOUBLE_EQ(longPanel.w, 260);
    EXPECT_LE(longText.w, 240);
    EXPECT_GT(longText.h, 2 * shortText.h) << "the long message wraps onto several lines";
    for (const auto& [panel, text] : {std::pair(shortPanel, shortText), std::pair(longPanel, longText)}) {
        EXPECT_NEAR(panel.h, 54 + 2 * 10 + text.h, 0.01);
        EXPECT_NEAR(panel.centreY(), kPanelCentreY, 0.01);
        EXPECT_NEAR(text.centreX(), 160, 0.01);
        EXPECT_NEAR(text.y - panel.y, 54 + 5, 0.01) << "the text sits just above the button band";
    }
}

TEST_F(ModalAlertTest, PopsInAndFadesOut)
{
    auto* alert = showTwoButtons("Leave?");
    auto* panel = dynamic_cast<engine::NineSliceSprite*>(alert->getChildren().front());
    ASSERT_NE(panel, nullptr);
    EXPECT_FLOAT_EQ(panel->getScale(), 1.2f);
    EXPECT_EQ(panel->getOpacity(), 0);
    pass(0.075);
    EXPECT_GT(panel->getScale(), 1.0f);
    EXPECT_LT(panel->getScale(), 1.2f);
    pass(0.1);
    EXPECT_FLOAT_EQ(panel->getScale(), 1.0f);
    EXPECT_EQ(panel->getOpacity(), 255);
    for (const auto& node : dumpedOfType("Button")) {
        EXPECT_EQ(node.at("opacity").get<double>(), 255) << "buttons and text fade with the panel";
    }

    alert->close();
    pass(0.075);
    EXPECT_EQ(alert->getParent(), scene) << "still fading out";
    EXPECT_LT(panel->getOpacity(), 255);
    pass(0.1);
    EXPECT_TRUE(scene->getChildren().empty());
}

TEST_F(ModalAlertTest, AButtonRunsItsActionAtOnceThenTheAlertFadesAway)
{
    auto* alert = showTwoButtons("Leave?");
    pass(kSettled);
    const auto first = boxOf("Button", "Reset");
    tap(first.centreX(), first.centreY());
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    EXPECT_EQ(alert->getParent(), scene) << "the action runs before the fade";

    tap(first.centreX(), first.centreY());
    EXPECT_EQ(log.size(), 1u) << "a press while fading out does nothing";
    pass(kSettled);
    EXPECT_TRUE(scene->getChildren().empty());

    showTwoButtons("Leave?");
    pass(kSettled);
    const auto second = boxOf("Button", "Cancel");
    tap(second.centreX(), second.centreY());
    pass(kSettled);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
    EXPECT_TRUE(scene->getChildren().empty());
}

TEST_F(ModalAlertTest, ButtonsWithoutActionsStillClose)
{
    ModalAlert::create()->show(scene, "Progress has been reset.", "OK", nullptr);
    pass(kSettled);
    const auto ok = boxOf("Button", "OK");
    tap(ok.centreX(), ok.centreY());
    pass(kSettled);
    EXPECT_TRUE(scene->getChildren().empty());

    ModalAlert::create()->show(scene, "Delete?", "Delete", nullptr, "Cancel", nullptr);
    pass(kSettled);
    const auto cancel = boxOf("Button", "Cancel");
    tap(cancel.centreX(), cancel.centreY());
    pass(kSettled);
    EXPECT_TRUE(scene->getChildren().empty());
}

TEST_F(ModalAlertTest, TouchesBelowTheAlertReachNothing)
{
    int presses = 0;
    buttonBehind(160, 30, &presses);   // below the panel
    buttonBehind(160, 294, &presses);  // under the panel's text
    tap(160, 30);
    EXPECT_EQ(presses, 1) << "the buttons behind work while no alert is open";

    showTwoButtons("Leave?");
    pass(kSettled);
    for (const auto& point : {engine::Vec2(160, 30), engine::Vec2(160, 294), engine::Vec2(5, 540)}) {
        tap(point.x, point.y);
    }
    const auto first = boxOf("Button", "Reset");
    tap(first.centreX(), first.centreY());
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));

    tap(160, 30);
    EXPECT_EQ(presses, 1) << "nothing behind hears a touch while the alert fades out";
    pass(kSettled);
    tap(160, 30);
    EXPECT_EQ(presses, 2) << "once the alert is gone, touches reach the screen again";
}

}  // namespace
