#include "engine/core/AffineTransform.h"

#include <algorithm>
#include <limits>

namespace engine {

AffineTransform AffineTransform::operator*(const AffineTransform& inner) const
{
    return {a * inner.a + c * inner.b, b * inner.a + d * inner.b,        a * inner.c + c * inner.d,
            b * inner.c + d * inner.d, a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
}

Rect AffineTransform::apply(const Rect& r) const
{
    Vec2 corners[4] = {apply(Vec2(r.getMinX(), r.getMinY())), apply(Vec2(r.getMaxX(), r.getMinY())),
                       apply(Vec2(r.getMinX(), r.getMaxY())), apply(Vec2(r.getMaxX(), r.getMaxY()))};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

AffineTransform AffineTransform::inverted() const
{
    float determinant = a * d - b * c;
    if (determinant == 0) {
        // The plane is squashed flat (a scale of 0): no point comes back from it.
        constexpr float far = std::numeric_limits<float>::infinity();
        return {0, 0, 0, 0, far, far};
    }
    float inv = 1 / determinant;
    return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

}  // namespace engine
