/*
 * Detaches the target in a single step that uses no time, so the full dt is handed back.
 */
#include "engine/core/RemoveSelf.h"

#include "engine/core/Node.h"

namespace engine {

RemoveSelf* RemoveSelf::create(bool cleanup) { return createAutoreleased<RemoveSelf>(cleanup); }

bool RemoveSelf::init(bool cleanup)
{
    cleanup_ = cleanup;
    return true;
}

double RemoveSelf::advance(double dt)
{
    if (isDone())
        return dt;
    // Set before the removal, because cleanup stops the node's actions, including this one.
    setDone();
    if (Node* target = getTarget())
        target->removeFromParentAndCleanup(cleanup_);
    return dt;
}

}  // namespace engine
