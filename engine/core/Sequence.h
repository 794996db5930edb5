#pragma once

#include "engine/core/ActionGroup.h"

#include <cstddef>
#include <initializer_list>

namespace engine {

// Runs its actions one after the other.
class Sequence : public ActionGroup {
public:
    static Sequence* create(std::initializer_list<Action*> actions);
    void startWithTarget(Node* target) override;
    double advance(double dt) override;
    void stop() override;
    double getDuration() const override;

private:
    size_t current_ = 0;
};

}  // namespace engine
