#include "engine/core/Parallel.h"

#include <algorithm>

namespace engine {

Parallel* Parallel::create(std::initializer_list<Action*> actions)
{
    return createAutoreleased<Parallel>(actions);
}

bool Parallel::init(std::initializer_list<Action*> actions)
{
    for (Action* action : actions) {
        if (!action)
            return false;
        action->retain();
        actions_.push_back(action);
    }
    return true;
}

Parallel::~Parallel()
{
    for (Action* action : actions_)
        action->release();
}

void Parallel::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    for (Action* action : actions_)
        action->startWithTarget(target);
}

double Parallel::advance(double dt)
{
    double leftover = dt;
    bool allDone = true;
    for (Action* action : actions_) {
        if (!action->isDone())
            leftover = std::min(leftover, action->advance(dt));
        allDone = allDone && action->isDone();
    }
    if (!allDone)
        return 0;
    setDone();
    return leftover;
}

void Parallel::stop()
{
    for (Action* action : actions_)
        action->stop();
    Action::stop();
}

double Parallel::getDuration() const
{
    double longest = 0;
    for (const Action* action : actions_)
        longest = std::max(longest, action->getDuration());
    return longest;
}

} // namespace engine
