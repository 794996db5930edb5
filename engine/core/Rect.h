#pragma once

#include "engine/core/Size.h"
#include "engine/core/Vec2.h"

namespace engine {

// An axis-aligned rectangle: origin is its bottom-left corner (top-left for pixel rectangles
// of images and sprite sheets, where y grows downwards).
struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}

    float getMinX() const { return origin.x; }
    float getMaxX() const { return origin.x + size.width; }
    float getMinY() const { return origin.y; }
    float getMaxY() const { return origin.y + size.height; }
    float getMidX() const { return origin.x + size.width / 2; }
    float getMidY() const { return origin.y + size.height / 2; }
    Vec2 getCenter() const { return {getMidX(), getMidY()}; }
    bool isEmpty() const { return size.width <= 0 || size.height <= 0; }
    // Edges included, so a touch on the border of a button still hits it.
    bool containsPoint(Vec2 p) const;
    Rect intersection(const Rect& other) const;
    bool operator==(const Rect&) const = default;
};

}  // namespace engine
