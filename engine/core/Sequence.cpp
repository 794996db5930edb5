#include "engine/core/Sequence.h"

namespace engine {

Sequence* Sequence::create(std::initializer_list<Action*> actions) { return createAutoreleased<Sequence>(actions); }

void Sequence::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    current_ = 0;
    if (!actions().empty())
        actions()[0]->startWithTarget(target);
}

double Sequence::advance(double dt)
{
    // The time one action leaves over goes to the next, so instant actions and short ones
    // all happen in the frame they are due.
    while (current_ < actions().size()) {
        dt = actions()[current_]->advance(dt);
        if (!actions()[current_]->isDone() || !getTarget())
            return 0;
        if (++current_ < actions().size())
            actions()[current_]->startWithTarget(getTarget());
    }
    setDone();
    return dt;
}

void Sequence::stop()
{
    if (current_ < actions().size())
        actions()[current_]->stop();
    Action::stop();
}

double Sequence::getDuration() const
{
    double total = 0;
    for (const Action* action : actions())
        total += action->getDuration();
    return total;
}

}  // namespace engine
