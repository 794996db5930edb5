#include "engine/core/Scheduler.h"

#include "engine/core/Node.h"
#include "engine/core/decimalText.h"

#include <algorithm>
#include <limits>

namespace engine {

namespace {

// Frame lengths like 1/30 s do not add up exactly in binary; a deadline this close counts
// as reached, so a 1 s interval fires on the 30th frame and not the 31st.
constexpr double kTolerance = 1e-7;

// Intervals are meant as decimals: 0.1f stands for 0.1, not for 0.100000001490116, which
// adds up to one call lost in every 6000.
double intendedSeconds(float interval)
{
    double seconds = readDecimal(shortestDecimal(interval)).value_or(interval);
    return std::max(0.0, seconds);
}

}  // namespace

void Scheduler::schedule(Node* target, const std::string& key, Callback callback, float interval, bool repeat)
{
    unschedule(target, key);
    entries_.push_back({target, key, std::move(callback), intendedSeconds(interval), 0.0, repeat, true});
}

void Scheduler::unschedule(Node* target, const std::string& key)
{
    for (Entry& entry : entries_)
        if (entry.alive && entry.target == target && entry.key == key)
            entry.alive = false;
    compact();
}

void Scheduler::unscheduleAll(Node* target)
{
    for (Entry& entry : entries_)
        if (entry.target == target)
            entry.alive = false;
    compact();
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const
{
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& entry) { return entry.alive && entry.target == target && entry.key == key; });
}

void Scheduler::update(double dt)
{
    updating_ = true;
    // Entries added by callbacks land beyond `count` and wait for the next update; indices stay
    // valid because nothing is erased while updating.
    size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        if (!entries_[i].alive || !entries_[i].target->isRunning() || entries_[i].target->isPaused())
            continue;
        entries_[i].elapsed += dt;
        while (entries_[i].alive && entries_[i].elapsed >= entries_[i].interval - kTolerance) {
            double interval = entries_[i].interval;
            bool everyFrame = interval <= 0;
            float passed = float(everyFrame ? entries_[i].elapsed : interval);
            entries_[i].elapsed = everyFrame ? 0 : entries_[i].elapsed - interval;
            if (!entries_[i].repeat)
                entries_[i].alive = false;
            Callback callback = entries_[i].callback;  // the callback may reschedule its own key
            callback(passed);
            if (everyFrame)
                break;
        }
    }
    updating_ = false;
    compact();
}

double Scheduler::secondsUntilNextCall() const
{
    double soonest = std::numeric_limits<double>::infinity();
    for (const Entry& entry : entries_)
        if (entry.alive && entry.target->isRunning() && !entry.target->isPaused())
            soonest = std::min(soonest, std::max(0.0, entry.interval - entry.elapsed));
    return soonest;
}

void Scheduler::compact()
{
    if (updating_)
        return;
    std::erase_if(entries_, [](const Entry& entry) { return !entry.alive; });
}

}  // namespace engine
