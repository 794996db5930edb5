#pragma once

#include "engine/EngineTest.h"

#include "engine/render/Image.h"

// A running scene with the widgets' own fixture images ("key.png", "key_pressed.png" and the
// sheet "publish/keys.plist" with "keys/off.png" and "keys/on.png"), touched through the
// director as the host does it: one phase, then one frame.
class UiTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        engine::FileUtils::getInstance().setResourceRoot(NP_TEST_DATA_DIR "/engine/ui/data");
        scene_ = runScene();
        frames(1);
    }

    engine::Scene* scene() const { return scene_; }

    void touch(engine::TouchPhase phase, float x, float y)
    {
        director()->injectTouch(phase, engine::Vec2(x, y));
        frames(1);
    }
    void down(float x, float y) { touch(engine::TouchPhase::Began, x, y); }
    void move(float x, float y) { touch(engine::TouchPhase::Moved, x, y); }
    void up(float x, float y) { touch(engine::TouchPhase::Ended, x, y); }
    void tap(float x, float y)
    {
        down(x, y);
        up(x, y);
    }

    // The colour drawn at a design point (two pixels a point), after one more frame.
    engine::Color3B pixelAt(float x, float y)
    {
        frames(1);
        engine::Image image = director()->getView()->readPixels();
        int px = static_cast<int>(x * 2);
        int py = image.height - 1 - static_cast<int>(y * 2);
        const uint8_t* p = &image.rgba[(static_cast<size_t>(py) * image.width + px) * 4];
        return {p[0], p[1], p[2]};
    }

private:
    engine::Scene* scene_ = nullptr;
};
