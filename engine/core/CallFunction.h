#pragma once

#include "engine/core/Action.h"

#include <functional>

namespace engine {

// Calls a function once, at once.
class CallFunction : public Action {
public:
    static CallFunction* create(std::function<void()> function);
    bool init(std::function<void()> function);
    double advance(double dt) override;

private:
    std::function<void()> function_;
};

}  // namespace engine
