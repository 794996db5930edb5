#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Action;
class Node;

// Runs the actions of every node, each frame, on the director's clock. An action only
// advances while its node is running and not paused.
class ActionManager {
public:
    ~ActionManager();
    void add(Action* action, Node* target);
    void remove(Action* action);
    void removeAll(Node* target);
    size_t countFor(const Node* target) const;
    // Whether any action is still running.
    bool hasActions() const;
    void update(double dt);
    void clear();

private:
    struct Entry {
        Action* action;
        Node* target;
        bool alive;
    };
    void retire(Entry& entry);
    void compact();

    std::vector<Entry> entries_;
    bool updating_ = false;
};

}  // namespace engine
