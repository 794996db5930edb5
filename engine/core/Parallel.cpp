/*
 * Passes one start, time step or stop on to a whole group of actions with a common target. The
 * group is done in the step where its last action finishes, and its duration is the longest one.
 */
#include "engine/core/Parallel.h"

#include <algorithm>

namespace engine {

Parallel* Parallel::create(std::initializer_list<Action*> actions) { return createAutoreleased<Parallel>(actions); }

void Parallel::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    for (Action* action : actions())
        action->startWithTarget(target);
}

double Parallel::advance(double dt)
{
    // The last action to finish leaves the least time: leftovers of 0.3 and 0.1 return 0.1.
    // Actions done in earlier steps are skipped, so they don't affect it.
    double leftover = dt;
    bool allDone = true;
    for (Action* action : actions()) {
        if (!action->isDone())
            leftover = std::min(leftover, action->advance(dt));
        if (!getTarget())
            return 0;  // one of them removed the node with cleanup, which stopped us all
        allDone = allDone && action->isDone();
    }
    if (!allDone)
        return 0;
    setDone();
    return leftover;
}

void Parallel::stop()
{
    for (Action* action : actions())
        action->stop();
    Action::stop();
}

double Parallel::getDuration() const
{
    double longest = 0;
    for (const Action* action : actions())
        longest = std::max(longest, action->getDuration());
    return longest;
}

}  // namespace engine
