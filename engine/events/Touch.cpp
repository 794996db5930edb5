#include "engine/events/Touch.h"

namespace engine {

void Touch::begin(Vec2 location) { location_ = previous_ = start_ = location; }

void Touch::moveTo(Vec2 location)
{
    previous_ = location_;
    location_ = location;
}

}  // namespace engine
