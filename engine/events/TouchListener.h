#pragma once

#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"

#include <functional>

namespace engine {

// Hears the single touch. onTouchBegan returns true to claim the touch: only claimers hear
// its moves, end and cancel. A claimer that swallows keeps the touch from listeners behind it.
class TouchListener : public EventListener {
public:
    static TouchListener* create();
    bool init() { return true; }

    std::function<bool(Touch*)> onTouchBegan;
    std::function<void(Touch*)> onTouchMoved;
    std::function<void(Touch*)> onTouchEnded;
    std::function<void(Touch*)> onTouchCancelled;

    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }

private:
    bool swallow_ = false;
};

}  // namespace engine
