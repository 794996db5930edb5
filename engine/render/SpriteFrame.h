#pragma once

#include "engine/core/Rect.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {

class Texture;

// A named rectangle of a sprite sheet's texture (pixels, origin top-left).
class SpriteFrame : public Ref {
public:
    static SpriteFrame* create(Texture* texture, const Rect& pixelRect, const std::string& name);
    bool init(Texture* texture, const Rect& pixelRect, const std::string& name);
    ~SpriteFrame() override;

    Texture* getTexture() const { return texture_; }
    const Rect& getPixelRect() const { return rect_; }
    const std::string& getName() const { return name_; }
    // In points.
    Size getContentSize() const;

private:
    Texture* texture_ = nullptr;
    Rect rect_;
    std::string name_;
};

}  // namespace engine
