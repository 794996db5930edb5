#pragma once

#include "engine/app/Application.h"
#include "engine/app/HostMethods.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/io/FileUtils.h"
#include "engine/render/View.h"
#include "engine/ui/Button.h"
#include "hostcore/sceneDump.h"

#include <gtest/gtest.h>
#include <picojson.h>

#include <cmath>
#include <string>
#include <vector>

// A headless screen of the design size with an empty scene to open dialogs on, in English.
// Geometry is read back from the scene dump, in world design points.
class DialogStage : public testing::Test {
protected:
    struct Box {
        double x, y, w, h;
        double centreX() const { return x + w / 2; }
        double centreY() const { return y + h / 2; }
    };

    void SetUp() override
    {
        auto& files = engine::FileUtils::getInstance();
        files.setResourceRoot(NP_RESOURCES_DIR);
        files.setSearchPaths({"hd"});
        engine::Application::setCurrentLanguageCode("en");
        auto* director = engine::Director::getInstance();
        director->setView(engine::View::createOffscreen(640, 1096));
        director->getView()->setDesignResolutionSize(320, 548, engine::ResolutionPolicy::ShowAll);
        director->setContentScaleFactor(2);
        scene = engine::Scene::create();
        director->runWithScene(scene);
        director->stepFrame();
    }

    void TearDown() override
    {
        engine::Director::destroyInstance();
        engine::HostMethods::removeAll();
        engine::HostMethods::removeAllCallbacks();
    }

    // Lets `seconds` pass in frames of the animation interval.
    void pass(double seconds)
    {
        auto* director = engine::Director::getInstance();
        const long frames = std::lround(std::ceil(seconds / director->getAnimationInterval() - 1e-6));
        for (long i = 0; i < frames; ++i) {
            director->stepFrame();
        }
    }

    void tap(float x, float y)
    {
        auto* director = engine::Director::getInstance();
        director->injectTouch(engine::TouchPhase::Began, engine::Vec2(x, y));
        director->injectTouch(engine::TouchPhase::Ended, engine::Vec2(x, y));
        director->stepFrame();
    }

    // Presses and releases keys, one frame each; "shift+tab" holds Shift.
    void keys(const std::vector<std::string>& names)
    {
        auto* director = engine::Director::getInstance();
        for (const std::string& name : names) {
            engine::KeyEvent event;
            event.shift = name.rfind("shift+", 0) == 0;
            const std::string key = event.shift ? name.substr(6) : name;
            event.code = key == "left"    ? engine::KeyCode::Left
                         : key == "right" ? engine::KeyCode::Right
                         : key == "tab"   ? engine::KeyCode::Tab
                                          : engine::KeyCode::Enter;
            director->injectKey(event);
            event.pressed = false;
            director->injectKey(event);
            director->stepFrame();
        }
    }

    // The title of the button the keys' frame stands on; empty when no frame shows.
    std::string framedTitle() const
    {
        std::string title;
        const auto nodes = dumpedNodes();
        for (size_t i = 1; i < nodes.size(); ++i) {
            if (nodes[i].at("name").to_str() == "keyFocus" && nodes[i].at("shown").get<bool>()) {
                // The frame is drawn right after its button.
                title = nodes[i - 1].at("text").to_str();
            }
        }
        return title;
    }

    // Share service 0 answers `available`, as the host part of the share component would.
    static void offerSharing(bool available)
    {
        engine::HostMethods::add(
            "org/numberplace/SocialShare", "isAvailable", "(I)Z",
            [available](const std::vector<std::string>&) { return std::string(available ? "1" : "0"); });
    }

    // A button on the screen behind the dialog, counting the presses that reach it.
    engine::Button* buttonBehind(float x, float y, int* presses)
    {
        auto* button = engine::Button::create("alertButton.png");
        button->setContentSize(engine::Size(60, 40));
        button->setPosition(x, y);
        button->setTouchHandler([presses](engine::Widget*, engine::TouchPhase phase) {
            if (phase == engine::TouchPhase::Ended) {
                ++*presses;
            }
        });
        scene->addChild(button);
        return button;
    }

    // Every node of the scene dump, in drawing order.
    std::vector<picojson::object> dumpedNodes() const
    {
        picojson::value dump;
        const auto error = picojson::parse(dump, sceneDump(scene));
        EXPECT_TRUE(error.empty()) << error;
        std::vector<picojson::object> nodes;
        for (const auto& node : dump.get("nodes").get<picojson::array>()) {
            nodes.push_back(node.get<picojson::object>());
        }
        return nodes;
    }

    // The dumped nodes of one type, optionally only those showing `text`.
    std::vector<picojson::object> dumpedOfType(const std::string& type, const std::string& text = "") const
    {
        std::vector<picojson::object> found;
        for (const auto& node : dumpedNodes()) {
            if (node.at("type").to_str() == type && (text.empty() || node.at("text").to_str() == text)) {
                found.push_back(node);
            }
        }
        return found;
    }

    // The box of the one dumped node of that type (and text); fails the test if not exactly one.
    Box boxOf(const std::string& type, const std::string& text = "") const
    {
        const auto found = dumpedOfType(type, text);
        EXPECT_EQ(found.size(), 1u) << type << " \"" << text << "\"";
        if (found.empty()) {
            return {0, 0, 0, 0};
        }
        const auto& node = found.front();
        return {node.at("x").get<double>(), node.at("y").get<double>(), node.at("w").get<double>(),
                node.at("h").get<double>()};
    }

    engine::Scene* scene = nullptr;
};
