#pragma once

#include "engine/core/Ref.h"

namespace engine {

class Node;

// Something a node does over time (run with Node::runAction). The action manager advances it
// each frame on the director's clock; the last step always lands exactly on the end values.
class Action : public Ref {
public:
    virtual void startWithTarget(Node* target);
    // Advances by `dt` seconds; returns the part of `dt` left over after the action finished
    // (0 while it goes on), so sequences hand the rest of a frame to the next action.
    virtual double advance(double dt) = 0;
    bool isDone() const { return done_; }
    virtual void stop();
    Node* getTarget() const { return target_; }
    virtual double getDuration() const { return 0; }

protected:
    void setDone() { done_ = true; }

private:
    Node* target_ = nullptr;
    bool done_ = false;
};

// An action over a duration; subclasses describe their state at progress t in [0, 1].
class IntervalAction : public Action {
public:
    bool init(double duration);
    void startWithTarget(Node* target) override;
    double advance(double dt) override;
    double getDuration() const override { return duration_; }

protected:
    // Sets the target to its state at progress t; t == 1 is the exact end state.
    virtual void update(double t) = 0;

private:
    double duration_ = 0;
    double elapsed_ = 0;
};

}  // namespace engine
