#pragma once

#include "engine/core/Action.h"

namespace engine {

// Waits; useful inside a sequence.
class Delay : public IntervalAction {
public:
    static Delay* create(double duration);

protected:
    void update(double) override {}
};

} // namespace engine
