#pragma once

#include "engine/core/Vec2.h"
#include "engine/events/KeyCode.h"
#include "engine/events/Touch.h"

#include <cstddef>
#include <vector>

namespace engine {

class EventListener;
class Node;
class TouchListener;

// Delivers the single touch, keys and the hovering mouse to listeners with scene-graph
// priority: the
// listener of the front-most node (reverse drawing order) is asked first. Listeners added
// or removed while an event is delivered take effect with the next event.
class EventDispatcher {
public:
    ~EventDispatcher();

    // Registers `listener` (retained) for `owner`; it goes when the owner is cleaned up or
    // destroyed, or by removeListener.
    void addListener(EventListener* listener, Node* owner);
    void removeListener(EventListener* listener);
    void removeListenersFor(Node* owner);
    void removeAll();

    // A touch phase at a world design point.
    void dispatchTouch(TouchPhase phase, Vec2 location);
    // Sends a cancel to the listeners that hold the current touch (a screen change began).
    void cancelTouch();
    void dispatchKey(const KeyEvent& event);
    // The mouse, not touching, is at a world design point (none of it during a touch).
    void dispatchHover(Vec2 location);
    // The mouse is gone (it left the window, or a touch began): nothing shows hover.
    void endHover();
    // The wheel turned `steps` with the mouse at a world design point.
    void dispatchWheel(Vec2 location, float steps);

private:
    std::vector<EventListener*> listenersFrontToBack() const;
    bool isRegistered(const EventListener* listener) const;
    bool hears(const EventListener* listener) const;
    void touchBegan(Vec2 location);
    void touchContinued(TouchPhase phase, Vec2 location);

    std::vector<EventListener*> listeners_;
    std::vector<TouchListener*> claimers_;
    Touch touch_;
    bool touchActive_ = false;
};

}  // namespace engine
