#include "engine/ui/ScrollAxis.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// How far past an end the band gives: d * (1 - 1 / (x * kBandGive / d + 1)) for a finger x
// points past it, d being the view length; it never reaches d.
constexpr float kBandGive = 0.55f;
// Speed is measured over the last part of a drag; a finger that rested this long lifts still.
constexpr double kVelocityWindow = 0.1;
constexpr double kRestBeforeLift = 0.05;
constexpr float kMaxVelocity = 6000;
// Gliding speed falls by e^-kDeceleration a second; below kStopVelocity it stops.
constexpr float kDeceleration = 2.0f;
constexpr float kStopVelocity = 8;
// The spring back from beyond an end: critically damped, of this angular frequency.
constexpr float kSpringFrequency = 12;
constexpr float kSpringStep = 1.0f / 240;
constexpr float kSettleDistance = 0.5f;
constexpr float kSettleVelocity = 10;

}  // namespace

void ScrollAxis::setRange(float low, float high)
{
    low_ = std::min(low, high);
    high_ = std::max(low, high);
}

float ScrollAxis::clamp(float offset) const { return std::clamp(offset, low_, high_); }

float ScrollAxis::overshoot() const { return offset_ - clamp(offset_); }

float ScrollAxis::banded(float fingerOffset) const
{
    float edge = clamp(fingerOffset);
    float past = fingerOffset - edge;
    if (past == 0 || viewLength_ <= 0)
        return edge;
    float give = viewLength_ * (1 - 1 / (std::fabs(past) * kBandGive / viewLength_ + 1));
    return edge + std::copysign(give, past);
}

// Where the finger would be for the content to stand at `offset` (the band's inverse).
float ScrollAxis::unbanded(float offset) const
{
    float edge = clamp(offset);
    float past = offset - edge;
    if (past == 0 || viewLength_ <= 0)
        return edge;
    float give = std::min(std::fabs(past), viewLength_ * 0.99f);
    float finger = viewLength_ / kBandGive * (1 / (1 - give / viewLength_) - 1);
    return edge + std::copysign(finger, past);
}

void ScrollAxis::jumpTo(float offset)
{
    offset_ = offset;
    fingerOffset_ = unbanded(offset);
    velocity_ = 0;
    moving_ = false;
}

void ScrollAxis::beginDrag(double time)
{
    dragging_ = true;
    moving_ = false;
    velocity_ = 0;
    fingerOffset_ = unbanded(offset_);
    samples_.assign(1, Sample{time, offset_});
}

void ScrollAxis::dragBy(float delta, double time)
{
    // A finger that did not move tells nothing of its speed (a lift where the last move was).
    if (!dragging_ || delta == 0)
        return;
    fingerOffset_ += delta;
    offset_ = bounceable_ ? banded(fingerOffset_) : clamp(fingerOffset_);
    if (!bounceable_)
        fingerOffset_ = offset_;
    samples_.push_back(Sample{time, offset_});
    std::erase_if(samples_, [time](const Sample& s) { return s.time < time - 2 * kVelocityWindow; });
}

void ScrollAxis::endDrag(double time)
{
    if (!dragging_)
        return;
    dragging_ = false;
    velocity_ = 0;
    auto first = std::find_if(samples_.begin(), samples_.end(),
                              [time](const Sample& s) { return s.time >= time - kVelocityWindow; });
    if (first != samples_.end() && samples_.back().time >= time - kRestBeforeLift) {
        double span = samples_.back().time - first->time;
        if (span > 0)
            velocity_ = std::clamp(static_cast<float>((samples_.back().offset - first->offset) / span), -kMaxVelocity,
                                   kMaxVelocity);
    }
    samples_.clear();
    moving_ = std::fabs(velocity_) >= kStopVelocity || overshoot() != 0;
    if (!moving_)
        velocity_ = 0;
}

bool ScrollAxis::step(float dt)
{
    if (!moving_ || dragging_ || dt <= 0)
        return false;
    float before = offset_;
    for (float left = dt; left > 0 && moving_; left -= kSpringStep) {
        float h = std::min(left, kSpringStep);
        float past = overshoot();
        if (past != 0 && bounceable_) {
            // Pulled back to the end it went past.
            float pull = -kSpringFrequency * kSpringFrequency * past - 2 * kSpringFrequency * velocity_;
            velocity_ += pull * h;
            offset_ += velocity_ * h;
            float after = overshoot();
            // Back at the end (or across it): the spring-back is over.
            bool reached = after == 0 || std::signbit(after) != std::signbit(past);
            if (reached || (std::fabs(after) < kSettleDistance && std::fabs(velocity_) < kSettleVelocity))
                settle();
        } else {
            velocity_ *= std::exp(-kDeceleration * h);
            offset_ += velocity_ * h;
            if (!bounceable_ && overshoot() != 0)
                settle();
            else if (std::fabs(velocity_) < kStopVelocity && overshoot() == 0)
                moving_ = false;
        }
    }
    if (!moving_)
        velocity_ = 0;
    return offset_ != before;
}

// Comes to rest on the nearest end.
void ScrollAxis::settle()
{
    offset_ = clamp(offset_);
    velocity_ = 0;
    moving_ = false;
}

}  // namespace engine
