#pragma once

#include "engine/events/EventListener.h"
#include "engine/events/KeyCode.h"

#include <functional>

namespace engine {

// Hears device keys; every enabled key listener hears every key, front-most first.
class KeyListener : public EventListener {
public:
    static KeyListener* create();
    bool init() { return true; }

    std::function<void(KeyCode)> onKeyPressed;
    std::function<void(KeyCode)> onKeyReleased;
};

} // namespace engine
