#include "engine/ui/ToggleMenuItem.h"

namespace engine {

ToggleMenuItem* ToggleMenuItem::create(Callback callback, const std::vector<MenuItem*>& items)
{
    return createAutoreleasedWith<ToggleMenuItem>(&ToggleMenuItem::initWithItems, std::move(callback), items);
}

bool ToggleMenuItem::initWithItems(Callback callback, const std::vector<MenuItem*>& items)
{
    if (items.empty() || !MenuItem::init(std::move(callback)))
        return false;
    setAccessible(AccessibleRole::Switch);
    for (MenuItem* item : items) {
        if (!item)
            return false;
        item->retain();
        items_.push_back(item);
    }
    Node::setContentSize(items_.front()->getContentSize());
    setSelectedIndex(0);
    return true;
}

ToggleMenuItem::~ToggleMenuItem()
{
    for (MenuItem* item : items_)
        item->release();
}

void ToggleMenuItem::setSelectedIndex(int index)
{
    if (index < 0 || index >= static_cast<int>(items_.size()) || index == index_)
        return;
    if (MenuItem* shown = getSelectedItem())
        removeChild(shown, false);
    index_ = index;
    setAccessibleOn(index_ > 0);
    MenuItem* item = items_[index_];
    if (!sizeSet_)
        Node::setContentSize(item->getContentSize());
    addChild(item);
    centreSelectedItem();
}

MenuItem* ToggleMenuItem::getSelectedItem() const { return index_ >= 0 ? items_[index_] : nullptr; }

void ToggleMenuItem::activate()
{
    if (!isEnabled())
        return;
    setSelectedIndex((index_ + 1) % static_cast<int>(items_.size()));
    runCallback();
}

void ToggleMenuItem::selected()
{
    MenuItem::selected();
    getSelectedItem()->selected();
}

void ToggleMenuItem::unselected()
{
    MenuItem::unselected();
    getSelectedItem()->unselected();
}

void ToggleMenuItem::setEnabled(bool enabled)
{
    MenuItem::setEnabled(enabled);
    for (MenuItem* item : items_)
        item->setEnabled(enabled);
}

void ToggleMenuItem::setContentSize(const Size& size)
{
    sizeSet_ = true;
    MenuItem::setContentSize(size);
    centreSelectedItem();
}

void ToggleMenuItem::centreSelectedItem()
{
    MenuItem* item = getSelectedItem();
    if (!item)
        return;
    const Size& size = getContentSize();
    const Size& itemSize = item->getContentSize();
    const Vec2& anchor = item->getAnchorPoint();
    item->setPosition(size.width / 2 + (anchor.x - 0.5f) * itemSize.width,
                      size.height / 2 + (anchor.y - 0.5f) * itemSize.height);
}

}  // namespace engine
