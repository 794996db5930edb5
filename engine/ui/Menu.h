#pragma once

#include "engine/core/Node.h"
#include "engine/ui/StageTouchListener.h"

#include <vector>

namespace engine {

class MenuItem;

// Holds menu items and gives them the touch: a touch that begins on a shown, enabled item is
// claimed and swallowed; the item under the finger is selected as it moves; lifting over an
// item activates it; lifting elsewhere or a cancel activates nothing. Items are placed by
// their own positions in the menu's space.
class Menu : public Node {
public:
    static Menu* create();
    static Menu* create(const std::vector<MenuItem*>& items);
    bool init() override;
    bool init(const std::vector<MenuItem*>& items);
    ~Menu() override;

    void addItem(MenuItem* item, int zOrder = 0);
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    void onEnter() override;
    void onExit() override;

private:
    MenuItem* itemAt(Vec2 worldPoint) const;
    void track(MenuItem* item);

    StageTouchListener listener_;
    MenuItem* tracked_ = nullptr;
    bool enabled_ = true;
};

}  // namespace engine
