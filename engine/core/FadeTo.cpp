#include "engine/core/FadeTo.h"

#include "engine/core/Node.h"

#include <cmath>

namespace engine {

FadeTo* FadeTo::create(double duration, uint8_t opacity) { return createAutoreleased<FadeTo>(duration, opacity); }

bool FadeTo::init(double duration, uint8_t opacity)
{
    end_ = opacity;
    return IntervalAction::init(duration);
}

void FadeTo::startWithTarget(Node* target)
{
    IntervalAction::startWithTarget(target);
    start_ = target->getOpacity();
}

void FadeTo::update(double t)
{
    if (t >= 1) {
        getTarget()->setOpacity(end_);
        return;
    }
    getTarget()->setOpacity(uint8_t(std::lround(start_ + (end_ - start_) * t)));
}

}  // namespace engine
