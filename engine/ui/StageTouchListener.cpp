#include "engine/ui/StageTouchListener.h"

#include "engine/core/Node.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/TouchListener.h"

namespace engine {

StageTouchListener::StageTouchListener() : listener_(TouchListener::create())
{
    listener_->retain();
}

// The owner's own destructor takes the listener off the dispatcher.
StageTouchListener::~StageTouchListener()
{
    listener_->release();
}

void StageTouchListener::attach(Node* owner)
{
    owner->getEventDispatcher()->addListener(listener_, owner);
}

void StageTouchListener::detach()
{
    if (Node* owner = listener_->getOwner())
        owner->getEventDispatcher()->removeListener(listener_);
}

} // namespace engine
