#include "engine/core/Action.h"

#include <algorithm>

namespace engine {

void Action::startWithTarget(Node* target)
{
    target_ = target;
    done_ = false;
}

void Action::stop() { target_ = nullptr; }

bool IntervalAction::init(double duration)
{
    duration_ = std::max(0.0, duration);
    return true;
}

void IntervalAction::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    elapsed_ = 0;
}

double IntervalAction::advance(double dt)
{
    if (isDone())
        return dt;
    elapsed_ += dt;
    // Frame lengths do not add up exactly in binary; this close to the end is the end.
    constexpr double kTolerance = 1e-7;
    if (elapsed_ >= duration_ - kTolerance) {
        update(1.0);
        setDone();
        return std::max(0.0, elapsed_ - duration_);
    }
    update(elapsed_ / duration_);
    return 0;
}

}  // namespace engine
