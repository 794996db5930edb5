#pragma once

#include "engine/render/ColorLayer.h"
#include "widgets/KeyFocus.h"

#include <functional>
#include <string>

namespace engine {
class NineSliceSprite;
}

// The dialog of a solved puzzle: a grey veil over the whole window, taking every touch, with a
// panel that says the puzzle is complete and shows the level and the
// clear time, an "OK" button and, where share service 0 can be used, a share button. The keys
// answer as on the alert: Left, Right and Tab move the frame between the buttons, starting on
// "OK", and Enter presses the framed one.
class ClearLayer : public engine::ColorLayer {
public:
    using Action = std::function<void()>;

    static ClearLayer* create();
    bool init() override;

    // "OK" runs `onBack` and closes the dialog; the share button runs `onShare` and leaves it
    // open, to be pressed again.
    void show(engine::Node* parent, const std::string& levelText, const std::string& timeText, Action onBack,
              Action onShare);
    // Fades the panel out and removes the dialog; later presses and calls are ignored.
    void close();

private:
    // Each returns the button as the keys press it.
    KeyFocus::Stop addOkButton(Action onBack);
    KeyFocus::Stop addShareButton(Action onShare);

    engine::NineSliceSprite* dialogView = nullptr;
    KeyFocus keyFocus;
    bool closing = false;
};
