#pragma once

#include "engine/core/Node.h"

#include <functional>

namespace engine {

// One item of a Menu: a rectangle of its content size that the menu selects while the finger
// is on it and activates when the finger lifts over it.
class MenuItem : public Node {
public:
    using Callback = std::function<void(MenuItem* sender)>;

    static MenuItem* create(Callback callback = {});
    bool init() override;
    bool init(Callback callback);

    void setCallback(Callback callback) { callback_ = std::move(callback); }
    // Runs the callback (the menu calls this on release over the item).
    virtual void activate();
    // The finger is on the item / has left it.
    virtual void selected();
    virtual void unselected();
    bool isSelected() const { return selected_; }
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // Whether a world point lies on the item.
    bool containsWorldPoint(Vec2 worldPoint) const;

protected:
    void runCallback();

private:
    Callback callback_;
    bool selected_ = false;
    bool enabled_ = true;
};

}  // namespace engine
