#pragma once

namespace engine {

// The device keys the game cares about; everything else is Other.
enum class KeyCode { Back, Other };

} // namespace engine
