#include "engine/core/ActionGroup.h"

namespace engine {

bool ActionGroup::init(std::initializer_list<Action*> actions)
{
    for (Action* action : actions) {
        if (!action)
            return false;
        action->retain();
        actions_.push_back(action);
    }
    return true;
}

ActionGroup::~ActionGroup()
{
    for (Action* action : actions_)
        action->release();
}

}  // namespace engine
