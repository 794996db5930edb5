#pragma once

namespace engine {

class Node;
class TouchListener;

// The touch listener of a node that takes touches itself (a widget, a menu, a scroll view):
// made with the node, heard only while the node is on the stage (attach from onEnter, detach
// from onExit), so a node removed with cleanup and added again still hears touches.
class StageTouchListener {
public:
    StageTouchListener();
    ~StageTouchListener();
    StageTouchListener(const StageTouchListener&) = delete;
    StageTouchListener& operator=(const StageTouchListener&) = delete;

    TouchListener* operator->() const { return listener_; }
    void attach(Node* owner);
    void detach();

private:
    TouchListener* listener_;
};

} // namespace engine
