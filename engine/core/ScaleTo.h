/*
 * Declares a timed action that scales a node to absolute factors, either one for both axes or one
 * per axis.
 */
#pragma once

#include "engine/core/Action.h"

namespace engine {

class ScaleTo : public IntervalAction {
public:
    static ScaleTo* create(double duration, float scale);
    static ScaleTo* create(double duration, float scaleX, float scaleY);
    bool init(double duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;

protected:
    void update(double t) override;

private:
    // The start pair is overwritten by each startWithTarget().
    float startX_ = 1, startY_ = 1, endX_ = 1, endY_ = 1;
};

}  // namespace engine
