#include "engine/core/Sequence.h"

namespace engine {

Sequence* Sequence::create(std::initializer_list<Action*> actions)
{
    return createAutoreleased<Sequence>(actions);
}

bool Sequence::init(std::initializer_list<Action*> actions)
{
    for (Action* action : actions) {
        if (!action)
            return false;
        action->retain();
        actions_.push_back(action);
    }
    return true;
}

Sequence::~Sequence()
{
    for (Action* action : actions_)
        action->release();
}

void Sequence::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    current_ = 0;
    if (!actions_.empty())
        actions_[0]->startWithTarget(target);
}

double Sequence::advance(double dt)
{
    // The time one action leaves over goes to the next, so instant actions and short ones
    // all happen in the frame they are due.
    while (current_ < actions_.size()) {
        dt = actions_[current_]->advance(dt);
        if (!actions_[current_]->isDone() || !getTarget())
            return 0;
        if (++current_ < actions_.size())
            actions_[current_]->startWithTarget(getTarget());
    }
    setDone();
    return dt;
}

void Sequence::stop()
{
    if (current_ < actions_.size())
        actions_[current_]->stop();
    Action::stop();
}

double Sequence::getDuration() const
{
    double total = 0;
    for (const Action* action : actions_)
        total += action->getDuration();
    return total;
}

} // namespace engine
