#pragma once

#include "engine/render/NineSliceSprite.h"

#include <functional>
#include <string>

// A short message over the running screen: a small dark panel with one or more lines at the top
// of the screen, over the title bar, clear of a dialog's panel and its title. It fades in,
// stays a few seconds, fades out and removes itself, then lets the next notice waiting behind
// it start. It takes no touch, so play goes on under it.
class PlayerNotice : public engine::NineSliceSprite {
public:
    // The name the notice carries in the node tree.
    static constexpr const char* kName = "playerNotice";

    // A notice that waits, hidden, until start().
    static PlayerNotice* create(const std::string& text, std::function<void()> whenShown = {});
    bool initWithText(const std::string& text, std::function<void()> whenShown);

    void start();
    bool isStarted() const { return started_; }
    const std::string& getText() const { return text_; }

    // Where the notice's top edge stands, so screens and tests agree (how long: shell/playerNotice.h).
    static constexpr float kTopY = 544;

private:
    // Starts the first notice that waits beside this one in the overlay.
    void startNext();

    std::string text_;
    std::function<void()> whenShown_;
    bool started_ = false;
};
