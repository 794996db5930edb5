#pragma once

#include "engine/render/NineSliceSprite.h"

#include <string>

// A short message over the running screen: a small dark panel with one or two lines, that
// fades in, stays a few seconds, fades out and removes itself. It takes no touch, so play
// goes on under it.
class PlayerNotice : public engine::NineSliceSprite {
public:
    // The name the notice carries in the node tree.
    static constexpr const char* kName = "playerNotice";

    static PlayerNotice* create(const std::string& text);
    bool initWithText(const std::string& text);

    // Where the notice stands, so screens and tests agree (how long: shell/playerNotice.h).
    static constexpr float kCentreY = 430;
};
