/*
 * Moves both scale factors of a node in a straight line from their values at the start to the
 * given end values.
 */
#include "engine/core/ScaleTo.h"

#include "engine/core/Node.h"

namespace engine {

ScaleTo* ScaleTo::create(double duration, float scale) { return createAutoreleased<ScaleTo>(duration, scale, scale); }

ScaleTo* ScaleTo::create(double duration, float scaleX, float scaleY)
{
    return createAutoreleased<ScaleTo>(duration, scaleX, scaleY);
}

bool ScaleTo::init(double duration, float scaleX, float scaleY)
{
    endX_ = scaleX;
    endY_ = scaleY;
    return IntervalAction::init(duration);
}

void ScaleTo::startWithTarget(Node* target)
{
    IntervalAction::startWithTarget(target);
    // Read at the start rather than at creation, so earlier actions in a sequence can still change
    // the scale.
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(double t)
{
    // Sets the end scale exactly, free of interpolation rounding.
    if (t >= 1) {
        getTarget()->setScale(endX_, endY_);
        return;
    }
    getTarget()->setScale(float(startX_ + (endX_ - startX_) * t), float(startY_ + (endY_ - startY_) * t));
}

}  // namespace engine
