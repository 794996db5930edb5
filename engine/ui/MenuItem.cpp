/*
 * Sets an item up with a centred anchor and the button role, keeps its callback, and lets activate
 * run that callback only while the item is enabled.
 */
#include "engine/ui/MenuItem.h"

#include "engine/ui/hitTesting.h"

namespace engine {

MenuItem* MenuItem::create(Callback callback) { return createAutoreleased<MenuItem>(std::move(callback)); }

// Forwards to the overload that takes a Callback with an empty one, for which runCallback does
// nothing.
bool MenuItem::init() { return init({}); }

bool MenuItem::init(Callback callback)
{
    if (!Node::init())
        return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setAccessible(AccessibleRole::Button);
    callback_ = std::move(callback);
    return true;
}

void MenuItem::activate()
{
    if (enabled_)
        runCallback();
}

void MenuItem::runCallback()
{
    if (!callback_)
        return;
    // The callback may replace itself; run a copy.
    Callback callback = callback_;
    callback(this);
}

void MenuItem::selected() { selected_ = true; }

void MenuItem::unselected() { selected_ = false; }

bool MenuItem::containsWorldPoint(Vec2 worldPoint) const { return isPointOnNode(this, worldPoint); }

}  // namespace engine
