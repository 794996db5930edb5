#pragma once

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/io/FileUtils.h"
#include "engine/render/View.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

// A headless director as the game sets it up: 640 x 1096 pixels offscreen, design 320 x 548,
// content scale 2, frames of 1/30 s, a fresh writable directory per test.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto* director = engine::Director::getInstance();
        director->setView(engine::View::createOffscreen(640, 1096));
        ASSERT_NE(director->getView(), nullptr);
        director->getView()->setDesignResolutionSize(320, 548, engine::ResolutionPolicy::ShowAll);
        director->setContentScaleFactor(2);
        director->setAnimationInterval(1.0 / 30);
        writableDir_ =
            std::filesystem::temp_directory_path() / ("engine-test-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(writableDir_);
        engine::FileUtils::getInstance().setWritablePath(writableDir_.string());
        engine::FileUtils::getInstance().setResourceRoot(NP_TEST_DATA_DIR "/engine/data");
        engine::FileUtils::getInstance().setSearchPaths({"hd"});
    }

    void TearDown() override
    {
        engine::Director::destroyInstance();
        std::filesystem::remove_all(writableDir_);
    }

    engine::Director* director() { return engine::Director::getInstance(); }

    // A running scene (shown at once, no fade).
    engine::Scene* runScene()
    {
        auto* scene = engine::Scene::create();
        director()->runWithScene(scene);
        return scene;
    }

    void frames(int count)
    {
        for (int i = 0; i < count; ++i)
            director()->stepFrame();
    }

    std::filesystem::path writableDir_;
};
