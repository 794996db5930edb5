#include "engine/events/PointerListener.h"

namespace engine {

PointerListener* PointerListener::create() { return createAutoreleased<PointerListener>(); }

}  // namespace engine
