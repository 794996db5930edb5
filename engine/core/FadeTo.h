#pragma once

#include "engine/core/Action.h"

#include <cstdint>

namespace engine {

class FadeTo : public IntervalAction {
public:
    static FadeTo* create(double duration, uint8_t opacity);
    bool init(double duration, uint8_t opacity);
    void startWithTarget(Node* target) override;

protected:
    void update(double t) override;

private:
    uint8_t start_ = 255, end_ = 255;
};

}  // namespace engine
