#pragma once

#include "engine/core/Vec2.h"
#include "engine/events/EventListener.h"

#include <functional>

namespace engine {

// Hears a mouse that is not touching: where it hovers, and its wheel. Listeners are asked
// front-most first, at world design points.
//
// onHover says whether the pointer is on the listener's node; `covered` tells it that a
// listener in front already has the pointer (so this one must show no hover). onWheel
// returns true when it scrolled, and then no listener behind it hears that wheel step;
// `steps` is positive when the wheel turns away from the player (towards the top of a list).
class PointerListener : public EventListener {
public:
    static PointerListener* create();
    bool init() { return true; }

    std::function<bool(Vec2 location, bool covered)> onHover;
    std::function<bool(Vec2 location, float steps)> onWheel;
};

}  // namespace engine
