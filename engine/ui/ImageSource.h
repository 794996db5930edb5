#pragma once

namespace engine {

// Where a widget's image comes from: an image file found through the file utility, or a
// frame of a sprite sheet already in the sprite-frame cache.
enum class ImageSource { File, SpriteFrame };

}  // namespace engine
