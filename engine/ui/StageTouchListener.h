#pragma once

namespace engine {

class Node;
class PointerListener;
class TouchListener;

// The touch listener of a node that takes touches itself (a widget, a menu, a scroll view):
// made with the node, heard only while the node is on the stage (attach from onEnter, detach
// from onExit), so a node removed with cleanup and added again still hears touches. Beside it
// goes the node's pointer listener (hover and wheel), attached and detached with it; it is
// registered only once a handler is set.
class StageTouchListener {
public:
    StageTouchListener();
    ~StageTouchListener();
    StageTouchListener(const StageTouchListener&) = delete;
    StageTouchListener& operator=(const StageTouchListener&) = delete;

    TouchListener* operator->() const { return listener_; }
    PointerListener* pointer() const { return pointer_; }
    void attach(Node* owner);
    void detach();

private:
    TouchListener* listener_;
    PointerListener* pointer_;
};

}  // namespace engine
