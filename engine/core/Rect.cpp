/*
 * Tests points against a rectangle and computes the overlap of two rectangles from their edges.
 */
#include "engine/core/Rect.h"

#include <algorithm>

namespace engine {

bool Rect::containsPoint(Vec2 p) const
{
    return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
}

Rect Rect::intersection(const Rect& other) const
{
    float left = std::max(getMinX(), other.getMinX());
    float right = std::min(getMaxX(), other.getMaxX());
    float bottom = std::max(getMinY(), other.getMinY());
    float top = std::min(getMaxY(), other.getMaxY());
    // Rectangles that merely touch don't overlap: x ranges 0..10 and 10..20 give left = right =
    // 10, hence zero size.
    if (right <= left || top <= bottom)
        return Rect(left, bottom, 0, 0);
    return Rect(left, bottom, right - left, top - bottom);
}

}  // namespace engine
