#pragma once

#include "engine/core/Size.h"
#include "engine/core/Vec2.h"

#include <functional>
#include <string>

class KeyFocus;

namespace engine {
class Button;
class ColorLayer;
class Label;
class NineSliceSprite;
class Node;
}  // namespace engine

// The pieces the modal alert and the clear dialog are both built from: a grey veil that takes
// every touch, a panel that pops in and fades out, white texts and nine-slice buttons.

// The z-order of a dialog over its parent: in front of everything.
constexpr int kDialogZ = 2147483647;
// The z-order of the panel in its dialog, and of the texts and buttons on the panel.
constexpr int kDialogContentZ = 2;
// The veil's opacity once shown (of 255).
constexpr unsigned char kVeilOpacity = 80;

// Makes `veil` a transparent grey (100, 100, 100) layer of `size` that claims and swallows
// every touch that begins, wherever it is, so nothing behind the dialog hears it; nothing
// behind it shows the mouse's hover or scrolls with its wheel either.
bool initVeil(engine::ColorLayer* veil, const engine::Size& size);

// The panel picture `image` at `size`, centred at `centre`, fully opaque, cascading its opacity.
engine::NineSliceSprite* makePanel(const std::string& image, const engine::Size& size, engine::Vec2 centre);

// A white text centred in an area `width` wide whose height follows the lines, centred at
// `centre`, cascading its opacity.
engine::Label* makeDialogText(const std::string& text, float fontSize, float width, engine::Vec2 centre);

// A nine-slice button with only a normal image, centred at `centre`; `onPressed` runs when a
// touch lifts over it.
engine::Button* makeDialogButton(const std::string& image, const std::string& title, const std::string& fontName,
                                 float fontSize, const engine::Size& size, engine::Vec2 centre,
                                 std::function<void()> onPressed);

// What a dialog's button does: `action`, then `close`; nothing once `closing` is set, so a
// second press during the fade-out is not heard.
std::function<void()> pressThenClose(const bool& closing, std::function<void()> action, std::function<void()> close);

// The dialog's answers from the keys: Left and Right move `focus` to the button on that side,
// Tab (Shift+Tab) round the buttons, and Enter (or keypad Enter) presses the one it stands on
// when the key is released, as a touch lifting over it does.
void listenForDialogKeys(engine::Node* dialog, KeyFocus& focus);

// Adds `panel` to `dialog` and starts it at 1.2 times its size and transparent, scaling to its
// size and fading in side by side.
void popIn(engine::Node* dialog, engine::Node* panel);

// Fades `panel` out, then removes `dialog` from its parent with cleanup.
void fadeOutAndRemove(engine::Node* dialog, engine::Node* panel);
