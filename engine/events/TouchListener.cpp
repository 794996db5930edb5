#include "engine/events/TouchListener.h"

namespace engine {

TouchListener* TouchListener::create() { return createAutoreleased<TouchListener>(); }

}  // namespace engine
