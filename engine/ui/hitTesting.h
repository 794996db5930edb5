#pragma once

#include "engine/core/Vec2.h"

namespace engine {

class Node;

// Whether a world point lies on the node's content rectangle and is not clipped away by an
// ancestor that clips to its bounds (a row of a list scrolled out of sight cannot be hit).
bool isPointOnNode(const Node* node, Vec2 worldPoint);

}  // namespace engine
