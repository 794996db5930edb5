#include "engine/events/EventDispatcher.h"

#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/RetainedSnapshot.h"
#include "engine/core/Scene.h"
#include "engine/events/KeyListener.h"
#include "engine/events/PointerListener.h"
#include "engine/events/TouchListener.h"

#include <algorithm>
#include <unordered_map>

namespace engine {

EventDispatcher::~EventDispatcher() { removeAll(); }

void EventDispatcher::addListener(EventListener* listener, Node* owner)
{
    if (!listener || !owner || isRegistered(listener))
        return;
    listener->retain();
    listener->setOwner(owner);
    listeners_.push_back(listener);
}

void EventDispatcher::removeListener(EventListener* listener)
{
    auto found = std::find(listeners_.begin(), listeners_.end(), listener);
    if (found == listeners_.end())
        return;
    listeners_.erase(found);
    std::erase(claimers_, listener);
    listener->setOwner(nullptr);
    listener->release();
}

void EventDispatcher::removeListenersFor(Node* owner)
{
    std::vector<EventListener*> owned;
    for (EventListener* listener : listeners_)
        if (listener->getOwner() == owner)
            owned.push_back(listener);
    for (EventListener* listener : owned)
        removeListener(listener);
}

void EventDispatcher::removeAll()
{
    while (!listeners_.empty())
        removeListener(listeners_.back());
    touchActive_ = false;
}

bool EventDispatcher::isRegistered(const EventListener* listener) const
{
    return std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end();
}

bool EventDispatcher::hears(const EventListener* listener) const
{
    const Node* owner = listener->getOwner();
    return owner && listener->isEnabled() && owner->isRunning() && !owner->isPaused() && owner->isShown();
}

std::vector<EventListener*> EventDispatcher::listenersFrontToBack() const
{
    std::vector<EventListener*> ordered;
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene || listeners_.empty())
        return ordered;
    std::unordered_map<const Node*, size_t> drawingIndex;
    scene->walkInDrawingOrder([&drawingIndex](Node* node) { drawingIndex.emplace(node, drawingIndex.size()); });
    for (EventListener* listener : listeners_)
        if (drawingIndex.count(listener->getOwner()) && hears(listener))
            ordered.push_back(listener);
    std::stable_sort(ordered.begin(), ordered.end(), [&drawingIndex](EventListener* a, EventListener* b) {
        return drawingIndex[a->getOwner()] > drawingIndex[b->getOwner()];
    });
    return ordered;
}

void EventDispatcher::dispatchTouch(TouchPhase phase, Vec2 location)
{
    if (phase == TouchPhase::Began) {
        if (touchActive_)
            cancelTouch();
        endHover();
        touchBegan(location);
        return;
    }
    if (touchActive_)
        touchContinued(phase, location);
}

void EventDispatcher::touchBegan(Vec2 location)
{
    touch_.begin(location);
    touchActive_ = true;
    claimers_.clear();
    RetainedSnapshot<EventListener> listeners(listenersFrontToBack());
    for (EventListener* listener : listeners) {
        auto* touchListener = dynamic_cast<TouchListener*>(listener);
        // An earlier handler may have removed or hidden this one.
        if (!touchListener || !touchListener->onTouchBegan || !hears(touchListener) || !isRegistered(listener))
            continue;
        if (!touchListener->onTouchBegan(&touch_))
            continue;
        // A handler that removed its own node still took the touch, but must not be kept: the
        // dispatcher holds no reference to a claimer.
        if (isRegistered(listener))
            claimers_.push_back(touchListener);
        if (touchListener->isSwallowTouches())
            break;
    }
}

void EventDispatcher::touchContinued(TouchPhase phase, Vec2 location)
{
    touch_.moveTo(location);
    bool finishing = phase != TouchPhase::Moved;
    if (finishing)
        touchActive_ = false;
    std::vector<EventListener*> claimers(claimers_.begin(), claimers_.end());
    if (finishing)
        claimers_.clear();
    RetainedSnapshot<EventListener> snapshot(claimers);
    for (EventListener* listener : snapshot) {
        auto* touchListener = static_cast<TouchListener*>(listener);
        if (!touchListener->getOwner() || !touchListener->isEnabled())
            continue;  // removed meanwhile
        const auto& handler = phase == TouchPhase::Moved   ? touchListener->onTouchMoved
                              : phase == TouchPhase::Ended ? touchListener->onTouchEnded
                                                           : touchListener->onTouchCancelled;
        if (handler)
            handler(&touch_);
    }
}

void EventDispatcher::cancelTouch()
{
    if (touchActive_)
        touchContinued(TouchPhase::Cancelled, touch_.getLocation());
}

void EventDispatcher::dispatchKey(const KeyEvent& event)
{
    RetainedSnapshot<EventListener> listeners(listenersFrontToBack());
    for (EventListener* listener : listeners) {
        auto* keyListener = dynamic_cast<KeyListener*>(listener);
        if (!keyListener || !keyListener->getOwner())
            continue;
        if (keyListener->onKeyEvent)
            keyListener->onKeyEvent(event);
        const auto& handler = event.pressed ? keyListener->onKeyPressed : keyListener->onKeyReleased;
        if (handler && !event.repeat)
            handler(event.code);
    }
}

void EventDispatcher::dispatchHover(Vec2 location)
{
    if (touchActive_)
        return;
    bool covered = false;
    RetainedSnapshot<EventListener> listeners(listenersFrontToBack());
    for (EventListener* listener : listeners) {
        auto* pointer = dynamic_cast<PointerListener*>(listener);
        if (pointer && pointer->onHover && pointer->getOwner() && pointer->onHover(location, covered))
            covered = true;
    }
}

void EventDispatcher::endHover()
{
    // Far outside any design area: every listener sees the pointer leave.
    const Vec2 nowhere(-1e9f, -1e9f);
    RetainedSnapshot<EventListener> listeners(listeners_);
    for (EventListener* listener : listeners) {
        auto* pointer = dynamic_cast<PointerListener*>(listener);
        if (pointer && pointer->onHover && pointer->getOwner())
            pointer->onHover(nowhere, true);
    }
}

void EventDispatcher::dispatchWheel(Vec2 location, float steps)
{
    if (touchActive_)
        return;
    RetainedSnapshot<EventListener> listeners(listenersFrontToBack());
    for (EventListener* listener : listeners) {
        auto* pointer = dynamic_cast<PointerListener*>(listener);
        if (pointer && pointer->onWheel && pointer->getOwner() && pointer->onWheel(location, steps))
            return;
    }
}

}  // namespace engine
