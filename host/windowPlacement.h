#pragma once

#include <optional>
#include <vector>

// Where the desktop window opens, in the desktop's window coordinates. It never opens larger
// than the usable area of a screen (the design's aspect, or the remembered one, kept), and it
// comes back where the player left it when that place is still on a screen.
struct WindowBox {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const WindowBox&) const = default;
};

// What a window manager draws around a window: its title bar and borders, in pixels.
struct WindowFrame {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
};

// The usable areas less `frame`: where a window's own area may lie so that, frame included,
// it stays on the screen.
std::vector<WindowBox> insideFrame(const std::vector<WindowBox>& usable, const WindowFrame& frame);

// `scale` > 0: that many times the design size; else the remembered size, else the largest
// window of the design's aspect that fits the first screen (up to twice the design size). `usable`: the usable area of
// each screen, the first one first (the window is centred there unless its remembered place
// lies wholly on one of them); an empty list counts as one screen of the design size.
WindowBox placeWindow(double scale, const std::vector<WindowBox>& usable, const std::optional<WindowBox>& remembered);

// The window as the player left it last time, from the stored user settings (host keys of
// their own, beside the game's); nullopt when none or damaged.
std::optional<WindowBox> rememberedWindow();
// Remembers the window (in memory; the settings are written when the game flushes them or quits).
void rememberWindow(const WindowBox& box);
// Whether the window was maximised when the player left it; the size above is the one it has
// when it is not.
bool rememberedMaximised();
void rememberMaximised(bool maximised);
