#include "engine/core/Color.h"

namespace engine {

const Color3B Color3B::White{255, 255, 255};
const Color3B Color3B::Black{0, 0, 0};
const Color4B Color4B::White{255, 255, 255, 255};
const Color4B Color4B::Black{0, 0, 0, 255};

}  // namespace engine
