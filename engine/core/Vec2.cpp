/*
 * Computes a vector's length with hypot, which avoids overflow from squaring.
 */
#include "engine/core/Vec2.h"

#include <cmath>

namespace engine {

float Vec2::length() const { return std::hypot(x, y); }

}  // namespace engine
