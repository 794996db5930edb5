/*
 * Routes one touch at a time to the menu's items. The listener, attached between onEnter() and
 * onExit(), turns each touch position into an item through itemAt() and passes it to track(),
 * which moves the selection. The tracked item is retained, so it stays valid if it leaves the menu
 * during a touch.
 */
#include "engine/ui/Menu.h"

#include "engine/events/TouchListener.h"
#include "engine/ui/MenuItem.h"

namespace engine {

Menu* Menu::create() { return createAutoreleased<Menu>(); }

Menu* Menu::create(const std::vector<MenuItem*>& items) { return createAutoreleased<Menu>(items); }

bool Menu::init() { return init({}); }

bool Menu::init(const std::vector<MenuItem*>& items)
{
    if (!Node::init())
        return false;
    listener_->setSwallowTouches(true);
    // Returning false leaves the touch unclaimed. enabled_ is consulted only here, so a touch
    // already claimed runs to its end.
    listener_->onTouchBegan = [this](Touch* touch) {
        if (!enabled_)
            return false;
        MenuItem* item = itemAt(touch->getLocation());
        track(item);
        return item != nullptr;
    };
    listener_->onTouchMoved = [this](Touch* touch) { track(itemAt(touch->getLocation())); };
    listener_->onTouchEnded = [this](Touch* touch) {
        track(itemAt(touch->getLocation()));
        MenuItem* item = tracked_;
        if (!item)
            return;
        // track(nullptr) drops the menu's reference and the callback may remove the item, so a
        // reference of its own keeps it alive through activate(). Deselecting first means the
        // callback finds the item unselected.
        item->retain();
        track(nullptr);
        item->activate();
        item->release();
    };
    listener_->onTouchCancelled = [this](Touch*) { track(nullptr); };
    for (MenuItem* item : items)
        addItem(item);
    return true;
}

Menu::~Menu()
{
    if (tracked_)
        tracked_->release();
}

void Menu::addItem(MenuItem* item, int zOrder)
{
    if (item)
        addChild(item, zOrder);
}

void Menu::onEnter()
{
    Node::onEnter();
    listener_.attach(this);
}

void Menu::onExit()
{
    // Detached first, so that no touch can select an item again after the selection is cleared.
    listener_.detach();
    track(nullptr);
    Node::onExit();
}

MenuItem* Menu::itemAt(Vec2 worldPoint) const
{
    const auto& children = getChildren();
    // Searched from the back, so the later of two overlapping items wins. Hidden or disabled items
    // and other kinds of node are passed over and do not shield an item beneath them.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item && item->isVisible() && item->isEnabled() && item->containsWorldPoint(worldPoint))
            return item;
    }
    return nullptr;
}

// The item under the finger is the selected one; null selects none.
void Menu::track(MenuItem* item)
{
    // Moves within one item end here, so selected() runs once per entry.
    if (item == tracked_)
        return;
    if (tracked_) {
        tracked_->unselected();
        tracked_->release();
    }
    tracked_ = item;
    if (tracked_) {
        tracked_->retain();
        tracked_->selected();
    }
}

}  // namespace engine
