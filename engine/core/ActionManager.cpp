#include "engine/core/ActionManager.h"

#include "engine/core/Action.h"
#include "engine/core/Node.h"

#include <algorithm>

namespace engine {

ActionManager::~ActionManager() { clear(); }

void ActionManager::add(Action* action, Node* target)
{
    action->retain();
    action->startWithTarget(target);
    entries_.push_back({action, target, true});
}

void ActionManager::remove(Action* action)
{
    for (Entry& entry : entries_)
        if (entry.alive && entry.action == action)
            retire(entry);
    compact();
}

void ActionManager::removeAll(Node* target)
{
    for (Entry& entry : entries_)
        if (entry.alive && entry.target == target)
            retire(entry);
    compact();
}

void ActionManager::retire(Entry& entry)
{
    entry.alive = false;
    entry.action->stop();  // a sequence in the middle of a step stops there
}

size_t ActionManager::countFor(const Node* target) const
{
    return std::count_if(entries_.begin(), entries_.end(),
                         [target](const Entry& entry) { return entry.alive && entry.target == target; });
}

bool ActionManager::hasActions() const
{
    return std::any_of(entries_.begin(), entries_.end(), [](const Entry& entry) { return entry.alive; });
}

void ActionManager::update(double dt)
{
    updating_ = true;
    size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        if (!entries_[i].alive || !entries_[i].target->isRunning() || entries_[i].target->isPaused())
            continue;
        Action* action = entries_[i].action;
        action->retain();  // a completion callback may stop it
        action->advance(dt);
        if (action->isDone())
            entries_[i].alive = false;
        action->release();
    }
    updating_ = false;
    compact();
}

void ActionManager::clear()
{
    for (Entry& entry : entries_)
        if (entry.alive)
            retire(entry);
    compact();
}

void ActionManager::compact()
{
    if (updating_)
        return;
    std::vector<Action*> finished;
    std::erase_if(entries_, [&finished](const Entry& entry) {
        if (!entry.alive)
            finished.push_back(entry.action);
        return !entry.alive;
    });
    // Released after the list is consistent: an action's destructor may release nodes.
    for (Action* action : finished)
        action->release();
}

}  // namespace engine
