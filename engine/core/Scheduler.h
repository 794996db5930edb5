#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Node;

// Timed callbacks of nodes on the director's clock. A callback only runs while its node is
// running and not paused. Intervals are counted without drift: a callback every 1 s fires
// exactly 3600 times in an hour of frames.
class Scheduler {
public:
    using Callback = std::function<void(float)>;

    // `repeat` false: once after `interval`; true: every `interval` (0 = every frame).
    void schedule(Node* target, const std::string& key, Callback callback, float interval, bool repeat);
    void unschedule(Node* target, const std::string& key);
    void unscheduleAll(Node* target);
    bool isScheduled(const Node* target, const std::string& key) const;

    // Seconds of the clock until the next callback of a running, unpaused node is due (0 for
    // one that runs every frame; infinity when none is waiting).
    double secondsUntilNextCall() const;

    // Advances the clock; callbacks scheduled meanwhile start counting at the next update.
    void update(double dt);

private:
    struct Entry {
        Node* target;
        std::string key;
        Callback callback;
        double interval;
        double elapsed;
        bool repeat;
        bool alive;
    };
    void compact();

    std::vector<Entry> entries_;
    bool updating_ = false;
};

}  // namespace engine
