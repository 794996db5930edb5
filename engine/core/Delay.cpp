#include "engine/core/Delay.h"

namespace engine {

Delay* Delay::create(double duration)
{
    return createAutoreleased<Delay>(duration);
}

} // namespace engine
