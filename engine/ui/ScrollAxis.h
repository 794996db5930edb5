#pragma once

#include <vector>

namespace engine {

// How a scroll view's content moves along one axis. The offset lives in a range [low, high]:
// a drag moves it with the finger, and past either end it follows only part of the way (the
// rubber band: the further out, the stiffer); on release it glides on with the finger's speed,
// slowing down, and from beyond an end it springs back to that end and comes to rest there.
class ScrollAxis {
public:
    // The band's give is measured against the visible length.
    void setViewLength(float length) { viewLength_ = length; }
    void setRange(float low, float high);
    float low() const { return low_; }
    float high() const { return high_; }
    // Without bouncing, the offset never leaves the range.
    void setBounceable(bool bounceable) { bounceable_ = bounceable; }

    float offset() const { return offset_; }
    // Puts the offset anywhere (also out of range) and stops all motion.
    void jumpTo(float offset);

    // A drag starts at `time` (seconds): any glide stops.
    void beginDrag(double time);
    // The finger moved `delta` points along the axis since the drag began or the last move.
    void dragBy(float delta, double time);
    // The finger lifted at `time`: a glide starts with its recent speed (none when the finger
    // rested before lifting).
    void endDrag(double time);
    bool isDragging() const { return dragging_; }

    // Advances a glide or spring-back by `dt` seconds; returns whether the offset moved.
    bool step(float dt);
    // Gliding or springing back.
    bool isMoving() const { return moving_; }

private:
    struct Sample {
        double time;
        float offset;
    };
    float clamp(float offset) const;
    float banded(float fingerOffset) const;
    float unbanded(float offset) const;
    float overshoot() const;
    void settle();

    float viewLength_ = 0;
    float low_ = 0;
    float high_ = 0;
    bool bounceable_ = true;

    float offset_ = 0;
    float fingerOffset_ = 0;
    float velocity_ = 0;
    bool dragging_ = false;
    bool moving_ = false;
    std::vector<Sample> samples_;
};

}  // namespace engine
