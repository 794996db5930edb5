#pragma once

#include "engine/ui/MenuItem.h"

#include <vector>

namespace engine {

// A menu item that steps through its sub-items (two for an on/off switch): it shows the
// selected sub-item, centred in its own size, and each activation moves to the next one
// (after the last, the first) and then runs the callback, whose sender is the toggle. It
// takes the first sub-item's size until its own size is set.
class ToggleMenuItem : public MenuItem {
public:
    static ToggleMenuItem* create(Callback callback, const std::vector<MenuItem*>& items);
    bool initWithItems(Callback callback, const std::vector<MenuItem*>& items);
    ~ToggleMenuItem() override;

    // Shows sub-item `index` (out-of-range indices are ignored); does not run the callback. To a
    // screen reader the switch is on past its first sub-item.
    void setSelectedIndex(int index);
    int getSelectedIndex() const { return index_; }
    MenuItem* getSelectedItem() const;

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;
    void setContentSize(const Size& size) override;

private:
    void centreSelectedItem();

    std::vector<MenuItem*> items_;
    int index_ = -1;
    bool sizeSet_ = false;
};

}  // namespace engine
