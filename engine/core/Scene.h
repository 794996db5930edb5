#pragma once

#include "engine/core/Node.h"

namespace engine {

// The root of a screen: content size = the design size, anchor (0, 0) at (0, 0).
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
};

}  // namespace engine
