#pragma once

#include "engine/core/Node.h"

namespace engine {

// A plain container the size of the design area, anchor (0, 0).
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
};

}  // namespace engine
