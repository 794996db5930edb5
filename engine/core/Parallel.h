#pragma once

#include "engine/core/Action.h"

#include <initializer_list>
#include <vector>

namespace engine {

// Runs its actions side by side; done when the longest is done.
class Parallel : public Action {
public:
    static Parallel* create(std::initializer_list<Action*> actions);
    bool init(std::initializer_list<Action*> actions);
    ~Parallel() override;
    void startWithTarget(Node* target) override;
    double advance(double dt) override;
    void stop() override;
    double getDuration() const override;

private:
    std::vector<Action*> actions_;
};

} // namespace engine
