#include "EngineTest.h"

#include "engine/render/ColorLayer.h"

using namespace engine;

using ShowAllView = EngineTest;

TEST_F(ShowAllView, DesignAreaIsScaledUniformlyAndCentredWithBlackBorders)
{
    struct Case {
        int width, height;
        Rect viewport;
    } cases[] = {
        {640, 1096, Rect(0, 0, 640, 1096)},
        {1000, 1096, Rect(180, 0, 640, 1096)},  // wider: borders left and right
        {320, 1000, Rect(0, 226, 320, 548)},    // taller: borders above and below
    };
    for (const Case& c : cases) {
        director()->setView(View::createOffscreen(c.width, c.height));
        View* view = director()->getView();
        view->setDesignResolutionSize(320, 548, ResolutionPolicy::ShowAll);
        EXPECT_EQ(view->getViewport(), c.viewport) << c.width << "x" << c.height;
        const Rect& v = c.viewport;
        EXPECT_EQ(view->frameToDesign(Vec2(v.getMinX(), v.getMaxY())), Vec2(0, 0));
        EXPECT_EQ(view->frameToDesign(Vec2(v.getMaxX(), v.getMinY())), Vec2(320, 548));
    }

    // The last frame (320 x 1000): white inside the design area, black borders.
    auto* scene = Scene::create();
    auto* white = ColorLayer::create(Color4B(255, 255, 255, 255), 400, 600); // larger than the design area
    white->setPosition(-40, -26);
    scene->addChild(white);
    director()->runWithScene(scene);
    frames(1);
    Image frame = director()->getView()->readPixels();
    auto red = [&frame](int x, int y) { return frame.rgba[(size_t(y) * frame.width + x) * 4]; };
    EXPECT_EQ(red(160, 225), 0);
    EXPECT_EQ(red(160, 226), 255);
    EXPECT_EQ(red(160, 773), 255);
    EXPECT_EQ(red(160, 774), 0);
}
