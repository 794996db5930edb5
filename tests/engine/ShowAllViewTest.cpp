#include "EngineTest.h"

#include "engine/render/ColorLayer.h"

#include <vector>

using namespace engine;

using ShowAllView = EngineTest;

TEST_F(ShowAllView, DesignAreaIsScaledUniformlyAndCentredWithBordersInItsEdgeColours)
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

    // The last frame (320 x 1000): white inside the design area, with a red top row and a blue
    // bottom row; nothing of the larger white layer shows outside, the bar above takes the top
    // row's colour and the bar below the bottom row's.
    auto* scene = Scene::create();
    auto* white = ColorLayer::create(Color4B(255, 255, 255, 255), 400, 600);  // larger than the design area
    white->setPosition(-40, -26);
    scene->addChild(white);
    auto* top = ColorLayer::create(Color4B(255, 0, 0, 255), 320, 2);
    top->setPosition(0, 546);
    scene->addChild(top);
    auto* bottom = ColorLayer::create(Color4B(0, 0, 255, 255), 320, 2);
    scene->addChild(bottom);
    director()->runWithScene(scene);
    frames(1);
    Image frame = director()->getView()->readPixels();
    auto pixel = [&frame](int x, int y) {
        const uint8_t* p = &frame.rgba[(size_t(y) * frame.width + x) * 4];
        return std::vector<int>{p[0], p[1], p[2]};
    };
    const std::vector<int> red = {255, 0, 0}, blue = {0, 0, 255}, whiteColour = {255, 255, 255};
    EXPECT_EQ(pixel(160, 0), red);
    EXPECT_EQ(pixel(160, 225), red);
    EXPECT_EQ(pixel(160, 228), whiteColour);
    EXPECT_EQ(pixel(160, 771), whiteColour);
    EXPECT_EQ(pixel(160, 774), blue);
    EXPECT_EQ(pixel(319, 999), blue);
}
