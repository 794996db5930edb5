#include "widgets/ClearLayer.h"

#include "DialogStage.h"

#include <map>

namespace {

// The veil stands on the 50-point strip: 320 x 498 from y = 50. The 290 x 250 panel is centred
// at (160, 50 + 249 + 20) = (160, 319), so its left edge is at x = 15 and its bottom at y = 194.
constexpr double kPanelLeft = 15;
constexpr double kPanelBottom = 194;
constexpr double kSettled = 0.2;

class ClearLayerTest : public DialogStage {
protected:
    ClearLayer* showCleared()
    {
        auto* dialog = ClearLayer::create();
        dialog->show(
            scene, "Beginner", "03:07", [this] { log.push_back("back"); }, [this] { log.push_back("share"); });
        pass(kSettled);
        return dialog;
    }

    // A node's centre in the panel's own coordinates.
    static std::pair<double, double> onPanel(const Box& box)
    {
        return {box.centreX() - kPanelLeft, box.centreY() - kPanelBottom};
    }

    std::vector<std::string> log;
};

TEST_F(ClearLayerTest, PanelTextsAndButtonsWhereTheyBelong)
{
    offerSharing(true);
    showCleared();

    const auto panel = boxOf("NineSliceSprite");
    EXPECT_DOUBLE_EQ(panel.x, kPanelLeft);
    EXPECT_DOUBLE_EQ(panel.y, kPanelBottom);
    EXPECT_DOUBLE_EQ(panel.w, 290);
    EXPECT_DOUBLE_EQ(panel.h, 250);

    using Centre = std::pair<double, double>;
    EXPECT_EQ(onPanel(boxOf("Label", "Complete!")), Centre(145, 225));
    EXPECT_EQ(onPanel(boxOf("Label", "Beginner")), Centre(145, 190));
    EXPECT_EQ(onPanel(boxOf("Label", "Time 03:07")), Centre(145, 155)) << "the clear_time format, filled";
    for (const auto& label : dumpedOfType("Label")) {
        EXPECT_LE(label.at("w").get<double>(), 270);
    }

    const auto ok = boxOf("Button", "OK");
    EXPECT_EQ(onPanel(ok), Centre(145, 115));
    EXPECT_EQ(std::pair(ok.w, ok.h), std::pair(110.0, 37.0));
    const auto share = boxOf("Button", "Share");
    EXPECT_EQ(onPanel(share), Centre(245, 115));
    EXPECT_EQ(std::pair(share.w, share.h), std::pair(65.0, 30.0));
}

TEST_F(ClearLayerTest, ShareButtonOnlyWhereService0CanBeUsed)
{
    struct Case {
        const char* name;
        bool hostHasShare;
        bool available;
        size_t buttons;
    };
    for (const auto& c : {Case{"available", true, true, 2}, Case{"not available", true, false, 1},
                          Case{"no share component", false, false, 1}}) {
        engine::HostMethods::removeAll();
        if (c.hostHasShare) {
            offerSharing(c.available);
        }
        scene->removeAllChildren();
        showCleared();
        EXPECT_EQ(dumpedOfType("Button").size(), c.buttons) << c.name;
        EXPECT_DOUBLE_EQ(onPanel(boxOf("Button", "OK")).first, 145) << c.name;
    }
}

TEST_F(ClearLayerTest, ButtonsLooksAndLayers)
{
    offerSharing(true);
    auto* dialog = showCleared();
    EXPECT_EQ(dialog->getLocalZOrder(), 2147483647);
    EXPECT_EQ(dialog->getOpacity(), 80);
    EXPECT_EQ(dialog->getColor(), (engine::Color3B{100, 100, 100}));
    const auto veil = dialog->getWorldBoundingBox();
    EXPECT_EQ(veil.origin, engine::Vec2(0, 0));
    EXPECT_EQ(veil.size, engine::Size(320, 548));

    struct Look {
        std::string image, font;
        float size;
        int z;
        bool cascades;
    };
    std::map<std::string, Look> looks;
    dialog->walkInDrawingOrder([&](engine::Node* node) {
        if (auto* button = dynamic_cast<engine::Button*>(node)) {
            EXPECT_TRUE(button->isNineSliceEnabled());
            looks[button->getTitleText()] = {button->getNormalImage(), button->getTitleFontName(),
                                             button->getTitleFontSize(), button->getLocalZOrder(),
                                             button->isCascadeOpacityEnabled()};
        }
    });
    ASSERT_EQ(looks.size(), 2u);
    EXPECT_EQ(looks["OK"].image, "alertButton.png");
    EXPECT_EQ(looks["OK"].font, "Helvetica-Bold");
    EXPECT_EQ(looks["OK"].size, 16);
    EXPECT_EQ(looks["OK"].z, 2);
    EXPECT_TRUE(looks["OK"].cascades);
    EXPECT_EQ(looks["Share"].image, "buttonNav.png");
    EXPECT_EQ(looks["Share"].font, "Helvetica-Bold");
    EXPECT_EQ(looks["Share"].size, 11);
    EXPECT_EQ(looks["Share"].z, 10);
    EXPECT_FALSE(looks["Share"].cascades);
}

TEST_F(ClearLayerTest, ShareKeepsTheDialogOpenOkLeaves)
{
    offerSharing(true);
    auto* dialog = showCleared();
    const auto share = boxOf("Button", "Share");
    tap(share.centreX(), share.centreY());
    pass(kSettled);
    tap(share.centreX(), share.centreY());
    pass(kSettled);
    EXPECT_EQ(log, (std::vector<std::string>{"share", "share"}));
    EXPECT_EQ(dialog->getParent(), scene);

    const auto ok = boxOf("Button", "OK");
    tap(ok.centreX(), ok.centreY());
    EXPECT_EQ(log.back(), "back") << "OK runs its action before the fade";
    EXPECT_EQ(dialog->getParent(), scene);
    tap(ok.centreX(), ok.centreY());
    tap(share.centreX(), share.centreY());
    EXPECT_EQ(log.size(), 3u) << "presses while fading out do nothing";
    pass(kSettled);
    EXPECT_TRUE(scene->getChildren().empty());
}

TEST_F(ClearLayerTest, KeysReachShareAndOk)
{
    offerSharing(true);
    showCleared();
    EXPECT_EQ(framedTitle(), "OK");
    keys({"right", "enter", "enter"});
    EXPECT_EQ(framedTitle(), "Share");
    EXPECT_EQ(log, (std::vector<std::string>{"share", "share"}));
    keys({"tab", "enter"});
    EXPECT_EQ(log.back(), "back");
    pass(kSettled);
    EXPECT_TRUE(scene->getChildren().empty()) << "OK closed it";

    offerSharing(false);
    showCleared();
    keys({"right", "tab", "enter"});
    EXPECT_EQ(log.back(), "back") << "without Share the keys stay on OK";
}

TEST_F(ClearLayerTest, TouchesAnywhereReachNothingBehind)
{
    int presses = 0;
    buttonBehind(160, 25, &presses);   // in the free strip at the bottom
    buttonBehind(300, 530, &presses);  // top right, beside the panel
    buttonBehind(160, 225, &presses);  // under the panel
    offerSharing(false);
    showCleared();
    for (const auto& point : {engine::Vec2(160, 25), engine::Vec2(300, 530), engine::Vec2(160, 225)}) {
        tap(point.x, point.y);
    }
    EXPECT_EQ(presses, 0);
    EXPECT_TRUE(log.empty());
}

TEST_F(ClearLayerTest, EmptyActionsAreSkipped)
{
    offerSharing(true);
    ClearLayer::create()->show(scene, "Expert", "59:59", nullptr, nullptr);
    pass(kSettled);
    const auto share = boxOf("Button", "Share");
    tap(share.centreX(), share.centreY());
    const auto ok = boxOf("Button", "OK");
    tap(ok.centreX(), ok.centreY());
    pass(kSettled);
    EXPECT_TRUE(scene->getChildren().empty());
}

}  // namespace
