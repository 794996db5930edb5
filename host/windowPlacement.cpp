#include "host/windowPlacement.h"

#include "engine/io/UserSettings.h"
#include "shell/designSize.h"

#include <algorithm>
#include <cmath>

namespace {

const double designWidth = kDesignWidth;
const double designHeight = kDesignHeight;
// A fitted window is as large as fits, up to the 2x art, the sharpest it gets.
const double smallestScale = 0.5;
const double largestScale = 2.0;
// Smaller than this, a remembered size is damage, not a choice.
const int smallestSide = 100;

const char* const keyX = "desktopWindowX";
const char* const keyY = "desktopWindowY";
const char* const keyWidth = "desktopWindowWidth";
const char* const keyHeight = "desktopWindowHeight";
const char* const keyMaximised = "desktopWindowMaximised";

bool inside(const WindowBox& box, const WindowBox& area)
{
    return box.x >= area.x && box.y >= area.y && box.x + box.width <= area.x + area.width &&
           box.y + box.height <= area.y + area.height;
}

// Scales a size down (never up) until it fits `area`, keeping its aspect.
void shrinkToFit(double& width, double& height, const WindowBox& area)
{
    double factor = std::min({1.0, area.width / width, area.height / height});
    width *= factor;
    height *= factor;
}

}  // namespace

std::vector<WindowBox> insideFrame(const std::vector<WindowBox>& usable, const WindowFrame& frame)
{
    std::vector<WindowBox> inside;
    for (const WindowBox& area : usable)
        inside.push_back({area.x + frame.left, area.y + frame.top, std::max(1, area.width - frame.left - frame.right),
                          std::max(1, area.height - frame.top - frame.bottom)});
    return inside;
}

WindowBox placeWindow(double scale, const std::vector<WindowBox>& usable, const std::optional<WindowBox>& remembered)
{
    const WindowBox screen = usable.empty() ? WindowBox{0, 0, int(designWidth), int(designHeight)} : usable.front();
    double width = designWidth * scale, height = designHeight * scale;
    if (scale <= 0 && remembered) {
        width = remembered->width;
        height = remembered->height;
    } else if (scale <= 0) {
        double fits = std::min(screen.width / designWidth, screen.height / designHeight);
        double fitted = std::clamp(fits, smallestScale, largestScale);
        width = designWidth * fitted;
        height = designHeight * fitted;
    }
    if (remembered) {
        for (const WindowBox& area : usable) {
            double w = width, h = height;
            shrinkToFit(w, h, area);
            WindowBox there{remembered->x, remembered->y, int(std::lround(w)), int(std::lround(h))};
            if (inside(there, area))
                return there;
        }
    }
    shrinkToFit(width, height, screen);
    WindowBox box;
    box.width = std::max(1, int(std::lround(width)));
    box.height = std::max(1, int(std::lround(height)));
    box.x = screen.x + (screen.width - box.width) / 2;
    box.y = screen.y + (screen.height - box.height) / 2;
    return box;
}

std::optional<WindowBox> rememberedWindow()
{
    engine::UserSettings& settings = engine::UserSettings::getInstance();
    for (const char* key : {keyX, keyY, keyWidth, keyHeight})
        if (!settings.hasKey(key))
            return std::nullopt;
    WindowBox box{settings.getIntegerForKey(keyX), settings.getIntegerForKey(keyY), settings.getIntegerForKey(keyWidth),
                  settings.getIntegerForKey(keyHeight)};
    if (box.width < smallestSide || box.height < smallestSide)
        return std::nullopt;
    return box;
}

void rememberWindow(const WindowBox& box)
{
    engine::UserSettings& settings = engine::UserSettings::getInstance();
    settings.setIntegerForKey(keyX, box.x);
    settings.setIntegerForKey(keyY, box.y);
    settings.setIntegerForKey(keyWidth, box.width);
    settings.setIntegerForKey(keyHeight, box.height);
}

bool rememberedMaximised() { return engine::UserSettings::getInstance().getBoolForKey(keyMaximised, false); }

void rememberMaximised(bool maximised)
{
    engine::UserSettings& settings = engine::UserSettings::getInstance();
    if (settings.getBoolForKey(keyMaximised, false) != maximised)
        settings.setBoolForKey(keyMaximised, maximised);
}
