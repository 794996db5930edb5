/*
 * Holds a retained texture together with a pixel rectangle and a name, and converts the
 * rectangle's size to points on demand.
 */
#include "engine/render/SpriteFrame.h"

#include "engine/core/Director.h"
#include "engine/render/Texture.h"

namespace engine {

SpriteFrame* SpriteFrame::create(Texture* texture, const Rect& pixelRect, const std::string& name)
{
    return createAutoreleased<SpriteFrame>(texture, pixelRect, name);
}

bool SpriteFrame::init(Texture* texture, const Rect& pixelRect, const std::string& name)
{
    if (!texture)
        return false;
    texture_ = texture;
    texture_->retain();
    rect_ = pixelRect;
    name_ = name;
    return true;
}

SpriteFrame::~SpriteFrame()
{
    if (texture_)
        texture_->release();
}

// Worked out at each call from the director's current scale factor: 88 pixels at factor 2 are 44
// points.
Size SpriteFrame::getContentSize() const { return rect_.size * (1 / Director::getInstance()->getContentScaleFactor()); }

}  // namespace engine
