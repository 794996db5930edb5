#pragma once

#include "engine/events/EventListener.h"
#include "engine/events/KeyCode.h"

#include <functional>

namespace engine {

// Hears keys; every enabled key listener hears every key, front-most first.
// onKeyPressed and onKeyReleased hear the key alone, once per press (a held key's repeats
// are not heard there); onKeyEvent hears every event whole, repeats and modifiers included.
class KeyListener : public EventListener {
public:
    static KeyListener* create();
    bool init() { return true; }

    std::function<void(KeyCode)> onKeyPressed;
    std::function<void(KeyCode)> onKeyReleased;
    std::function<void(const KeyEvent&)> onKeyEvent;
};

}  // namespace engine
