#pragma once

#include "engine/core/Vec2.h"

namespace engine {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// The single touch, in world design points (origin bottom-left).
class Touch {
public:
    Vec2 getLocation() const { return location_; }
    Vec2 getStartLocation() const { return start_; }
    Vec2 getDelta() const { return location_ - previous_; }

    void begin(Vec2 location);
    void moveTo(Vec2 location);

private:
    Vec2 location_;
    Vec2 previous_;
    Vec2 start_;
};

}  // namespace engine
