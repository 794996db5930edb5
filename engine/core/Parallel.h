#pragma once

#include "engine/core/ActionGroup.h"

#include <initializer_list>

namespace engine {

// Runs its actions side by side; done when the longest is done.
class Parallel : public ActionGroup {
public:
    static Parallel* create(std::initializer_list<Action*> actions);
    void startWithTarget(Node* target) override;
    double advance(double dt) override;
    void stop() override;
    double getDuration() const override;
};

}  // namespace engine
