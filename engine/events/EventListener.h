#pragma once

#include "engine/core/Ref.h"

namespace engine {

class Node;

// A listener registered with the event dispatcher for a node (scene-graph priority: asked in
// front-to-back drawing order). It hears events only while its node is running, not paused
// and shown.
class EventListener : public Ref {
public:
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    Node* getOwner() const { return owner_; }
    void setOwner(Node* owner) { owner_ = owner; }

private:
    bool enabled_ = true;
    Node* owner_ = nullptr;
};

}  // namespace engine
