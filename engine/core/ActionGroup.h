#pragma once

#include "engine/core/Action.h"

#include <initializer_list>
#include <vector>

namespace engine {

// An action made of other actions (a sequence, actions side by side); it holds each of them.
class ActionGroup : public Action {
public:
    // False when one of the actions is null.
    bool init(std::initializer_list<Action*> actions);
    ~ActionGroup() override;

protected:
    const std::vector<Action*>& actions() const { return actions_; }

private:
    std::vector<Action*> actions_;
};

}  // namespace engine
