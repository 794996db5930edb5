#pragma once

#include "engine/render/ColorLayer.h"
#include "widgets/KeyFocus.h"

#include <functional>
#include <string>

namespace engine {
class NineSliceSprite;
}

// The game's confirmation and message dialog: a grey veil over the whole window that swallows
// every touch, and a panel with a message and one or two buttons. A button runs its action and
// closes the alert. With two buttons the first (the proceeding one) stands on the right. The keys
// answer too: Left, Right and Tab move a teal frame between the buttons, starting on the first,
// and Enter presses the framed one.
class ModalAlert : public engine::ColorLayer {
public:
    using Action = std::function<void()>;

    static ModalAlert* create();
    bool init() override;

    void show(engine::Node* parent, const std::string& message, const std::string& firstTitle, Action firstAction,
              const std::string& secondTitle, Action secondAction);
    // One centred button.
    void show(engine::Node* parent, const std::string& message, const std::string& firstTitle, Action firstAction);
    // Fades the panel out and removes the alert; later presses and calls are ignored.
    void close();

private:
    // Returns the button as the keys press it.
    KeyFocus::Stop addButton(const std::string& name, const std::string& title, const std::string& fontName,
                             float centreX, Action action);

    engine::NineSliceSprite* dialogView = nullptr;
    KeyFocus keyFocus;
    bool closing = false;
};
