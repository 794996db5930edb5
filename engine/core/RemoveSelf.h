#pragma once

#include "engine/core/Action.h"

namespace engine {

// Removes the target from its parent (with cleanup by default), at once.
class RemoveSelf : public Action {
public:
    static RemoveSelf* create(bool cleanup = true);
    bool init(bool cleanup);
    double advance(double dt) override;

private:
    bool cleanup_ = true;
};

}  // namespace engine
