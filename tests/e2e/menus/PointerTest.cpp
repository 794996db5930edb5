// The mouse that is not a touch, through the real game: the wheel scrolls the lists (never
// past their ends, with the scroll bar of a drag) and buttons show a hover look.
#include "MenusTour.h"

#include <SDL_image.h>
#include <algorithm>
#include <filesystem>

namespace {

constexpr float kWheelStep = 40;

// One pixel of a PNG file, as r, g, b.
std::vector<int> pixelAt(const std::string& path, int x, int y)
{
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded)
        return {};
    SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    const uint8_t* p = static_cast<const uint8_t*>(picture->pixels) + y * picture->pitch + x * 4;
    std::vector<int> rgb = {p[0], p[1], p[2]};
    SDL_FreeSurface(picture);
    return rgb;
}

}  // namespace

class Pointer : public MenusTour {
protected:
    Shown scrollBar() const
    {
        const auto all = nodes();
        const auto found = std::find_if(all.begin(), all.end(), [](const Shown& node) {
            return node.type == "NineSliceSprite" && node.image == "scrollbar_vertical.png";
        });
        return found == all.end() ? Shown{} : *found;
    }
};

TEST_F(Pointer, TheWheelScrollsEachListWithinItsEndsAndShowsTheScrollBar)
{
    for (const char* screen : {"Select", "QuestionSelect"}) {
        if (std::string(screen) == "QuestionSelect")
            openCategory(kBeginnerRow);
        const float top = listOffset();
        run("wheel 160 300 1");  // away from the player at the top: nothing to show above
        EXPECT_FLOAT_EQ(listOffset(), top) << screen;
        run("wheel 160 300 -2\nwait 0.1");
        EXPECT_FLOAT_EQ(listOffset(), top + 2 * kWheelStep) << screen;
        EXPECT_GT(scrollBar().w, 0) << screen << ": the bar shows while the list moves";
        run("wait 0.6");
        EXPECT_EQ(scrollBar().w, 0) << screen << ": and goes 0.5 s after";
        run("wheel 160 300 0.5");  // a touchpad's half step
        EXPECT_FLOAT_EQ(listOffset(), top + 1.5f * kWheelStep) << screen;
        run("wheel 160 50 -1");  // below the list
        EXPECT_FLOAT_EQ(listOffset(), top + 1.5f * kWheelStep) << screen;
        run("wheel 160 300 -1000");
        EXPECT_FLOAT_EQ(listOffset(), 0) << screen << ": at the bottom end";
    }
}

TEST_F(Pointer, AButtonDarkensUnderTheMouseAndNotBehindADialog)
{
    const std::string plain = game->writableDir() + "plain.png", hovered = game->writableDir() + "hovered.png";
    // The share button below the list, beside its title.
    const int x = 2 * 128, y = 2 * (548 - 66);
    run("hover 128 66\nshot " + hovered + "\nhover 5 300\nshot " + plain);
    const std::vector<int> off = pixelAt(plain, x, y), on = pixelAt(hovered, x, y);
    ASSERT_EQ(off.size(), 3u);
    for (int channel = 0; channel < 3; ++channel)
        EXPECT_LT(on[channel], off[channel]) << channel;

    // Under the veil of a dialog nothing hovers: the number key 1 behind the back question.
    tapRow(kBeginnerRow);
    run("wait 1");
    tapRow(0);
    run("wait 1.5\nkey back\nwait 0.3");
    const std::string veiled = game->writableDir() + "veiled.png", veiledHover = game->writableDir() + "vh.png";
    run("hover 160 300\nshot " + veiled + "\nhover 20 124\nshot " + veiledHover);
    EXPECT_EQ(pixelAt(veiled, 40, 848), pixelAt(veiledHover, 40, 848));
}
