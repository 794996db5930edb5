#include "hostcore/scrollIntoSight.h"

#include "engine/core/Node.h"
#include "engine/ui/ScrollView.h"

#include <algorithm>

void scrollIntoSight(engine::Node* node)
{
    engine::ScrollView* list = nullptr;
    for (engine::Node* above = node->getParent(); above && !list; above = above->getParent())
        list = dynamic_cast<engine::ScrollView*>(above);
    if (!list || list->getDirection() != engine::ScrollView::Direction::Vertical || list->isScrolling())
        return;
    // World points are the content's own: a list is never scaled.
    const float shift = list->getWorldBoundingBox().getMidY() - node->getWorldBoundingBox().getMidY();
    const engine::Vec2 offset = list->getContentOffset();
    const float lowest = std::min(list->minContainerOffset().y, list->maxContainerOffset().y);
    const float highest = std::max(list->minContainerOffset().y, list->maxContainerOffset().y);
    list->setContentOffset(engine::Vec2(offset.x, std::clamp(offset.y + shift, lowest, highest)));
}
