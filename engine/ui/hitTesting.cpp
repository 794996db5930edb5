#include "engine/ui/hitTesting.h"

#include "engine/core/Node.h"

namespace engine {

namespace {

bool insideContent(const Node* node, Vec2 worldPoint)
{
    return Rect(Vec2(), node->getContentSize()).containsPoint(node->convertToNodeSpace(worldPoint));
}

}  // namespace

bool isPointOnNode(const Node* node, Vec2 worldPoint)
{
    if (!insideContent(node, worldPoint))
        return false;
    for (const Node* ancestor = node->getParent(); ancestor; ancestor = ancestor->getParent())
        if (ancestor->isClippingToBounds() && !insideContent(ancestor, worldPoint))
            return false;
    return true;
}

}  // namespace engine
