#pragma once

#include "engine/core/Color.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Node;
class Widget;
}  // namespace engine

// The buttons of a screen or a dialog that the keys move through, in order, and the one they
// stand on, framed so the player sees what Enter presses (in the buttons' teal on a light
// screen, in white on a dialog's dark panel). Each button is
// found by name whenever the keys move, so one that left the screen is passed over, as is one
// a touch could not press (hidden or disabled).
class KeyFocus {
public:
    struct Stop {
        std::string name;  // the button's node below the holder ("//edit")
        std::function<void(engine::Widget*)> press;
    };

    KeyFocus() = default;
    KeyFocus(engine::Node* holder, std::vector<Stop> stops, engine::Color3B frameColor = kTeal);

    static constexpr engine::Color3B kTeal{47, 125, 140};

    // Stands on the stop `index` and shows it.
    void focus(int index);
    // Stands on the next stop in the direction `step` (+1 or -1) that can be pressed; at either
    // end it goes round when `wrap` is set and stays otherwise. Hidden, it shows the first stop
    // it meets.
    void move(int step, bool wrap);
    // Presses the stop the focus shows on; false when none shows.
    bool press();
    // Hides the frame; the next move goes on from the stop it stood on.
    void hide();
    bool shown() const;

private:
    // The stop's button, whether or not it can be pressed now.
    engine::Widget* stopButton(int index) const;
    engine::Widget* buttonAt(int index) const;
    void frame(bool shown);

    engine::Node* holder_ = nullptr;
    engine::Color3B frameColor_ = kTeal;
    std::vector<Stop> stops_;
    int index_ = -1;
    bool shown_ = false;
};
