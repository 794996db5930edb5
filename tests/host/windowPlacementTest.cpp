#include "host/windowPlacement.h"

#include <gtest/gtest.h>

// Found by GoogleTest next to WindowBox, for readable failures.
void PrintTo(const WindowBox& box, std::ostream* out)
{
    *out << box.width << "x" << box.height << " at " << box.x << "," << box.y;
}

namespace {

TEST(WindowPlacement, NeverLargerThanTheScreenAndBackWhereItWasLeft)
{
    const WindowBox laptop{0, 0, 1366, 740};  // a usable area below a top bar
    const WindowBox tall{0, 27, 1080, 1893};
    const WindowBox secondScreen{1366, 0, 1920, 1080};
    struct Case {
        const char* what;
        double scale;
        std::vector<WindowBox> screens;
        std::optional<WindowBox> remembered;
        WindowBox expected;
    };
    const Case cases[] = {
        {"fitted to the screen", 0, {laptop}, std::nullopt, {467, 0, 432, 740}},
        {"fitted, at most the 2x art", 0, {tall}, std::nullopt, {220, 425, 640, 1096}},
        {"scale 1 fits as asked", 1, {laptop}, std::nullopt, {523, 96, 320, 548}},
        {"scale 2 shrinks, aspect kept", 2, {laptop}, std::nullopt, {467, 0, 432, 740}},
        {"remembered place and size", 0, {laptop}, WindowBox{100, 50, 400, 600}, {100, 50, 400, 600}},
        {"remembered on the second screen",
         0,
         {laptop, secondScreen},
         WindowBox{2000, 100, 500, 900},
         {2000, 100, 500, 900}},
        {"remembered off every screen: centred", 0, {laptop}, WindowBox{5000, 50, 400, 600}, {483, 70, 400, 600}},
        {"remembered larger than the screen shrinks there", 0, {laptop}, WindowBox{0, 0, 800, 1370}, {0, 0, 432, 740}},
        {"scale with a remembered place", 1, {laptop}, WindowBox{10, 20, 999, 999}, {10, 20, 320, 548}},
        {"no screen known: the design size", 0, {}, std::nullopt, {0, 0, 320, 548}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(placeWindow(c.scale, c.screens, c.remembered), c.expected) << c.what;
}

TEST(WindowPlacement, TheWindowManagersFrameStaysOnTheScreenToo)
{
    const std::vector<WindowBox> fullHd{{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
    const WindowFrame frame{20, 1, 5, 1};
    const std::vector<WindowBox> inside = insideFrame(fullHd, frame);
    EXPECT_EQ(inside, (std::vector<WindowBox>{{1, 20, 1918, 1055}, {1921, 20, 1278, 999}}));
    // Scale 2 asks 640 x 1096: 1055 high leaves room for the title bar above and the border below.
    const WindowBox box = placeWindow(2, inside, std::nullopt);
    EXPECT_EQ(box, (WindowBox{652, 20, 616, 1055}));
    EXPECT_GE(box.y - frame.top, 0);
    EXPECT_LE(box.y + box.height + frame.bottom, 1080);
}

}  // namespace
