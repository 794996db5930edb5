#include "engine/ui/StageTouchListener.h"

#include "engine/core/Node.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/PointerListener.h"
#include "engine/events/TouchListener.h"

namespace engine {

StageTouchListener::StageTouchListener() : listener_(TouchListener::create()), pointer_(PointerListener::create())
{
    listener_->retain();
    pointer_->retain();
}

// The owner's own destructor takes the listener off the dispatcher.
StageTouchListener::~StageTouchListener()
{
    listener_->release();
    pointer_->release();
}

void StageTouchListener::attach(Node* owner)
{
    owner->getEventDispatcher()->addListener(listener_, owner);
    if (pointer_->onHover || pointer_->onWheel)
        owner->getEventDispatcher()->addListener(pointer_, owner);
}

void StageTouchListener::detach()
{
    if (Node* owner = listener_->getOwner())
        owner->getEventDispatcher()->removeListener(listener_);
    if (Node* owner = pointer_->getOwner())
        owner->getEventDispatcher()->removeListener(pointer_);
}

}  // namespace engine
