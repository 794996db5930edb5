#pragma once

#include "engine/core/Action.h"

#include <cstddef>
#include <initializer_list>
#include <vector>

namespace engine {

// Runs its actions one after the other.
class Sequence : public Action {
public:
    static Sequence* create(std::initializer_list<Action*> actions);
    bool init(std::initializer_list<Action*> actions);
    ~Sequence() override;
    void startWithTarget(Node* target) override;
    double advance(double dt) override;
    void stop() override;
    double getDuration() const override;

private:
    std::vector<Action*> actions_;
    size_t current_ = 0;
};

} // namespace engine
