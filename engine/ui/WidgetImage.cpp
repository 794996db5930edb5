#include "engine/ui/WidgetImage.h"

#include "engine/render/NineSliceSprite.h"

namespace engine {

namespace {

Sprite* makeSprite(const std::string& name, ImageSource source, bool nineSlice, const Rect& capInsets)
{
    bool frame = source == ImageSource::SpriteFrame;
    if (nineSlice)
        return frame ? NineSliceSprite::createWithSpriteFrameName(name, capInsets)
                     : NineSliceSprite::create(name, capInsets);
    return frame ? Sprite::createWithSpriteFrameName(name) : Sprite::create(name);
}

}  // namespace

WidgetImage::~WidgetImage()
{
    if (sprite_)
        sprite_->release();
}

void WidgetImage::load(const std::string& name, ImageSource source)
{
    if (name == name_ && source == source_ && (sprite_ || name.empty()))
        return;
    name_ = name;
    source_ = source;
    rebuild();
}

void WidgetImage::setNineSlice(bool enabled, const Rect& capInsets)
{
    if (enabled == nineSlice_ && capInsets == capInsets_)
        return;
    nineSlice_ = enabled;
    capInsets_ = capInsets;
    rebuild();
}

bool WidgetImage::isLoaded() const { return sprite_ && sprite_->getTexture(); }

Size WidgetImage::naturalSize() const { return isLoaded() ? naturalSize_ : Size(); }

void WidgetImage::rebuild()
{
    if (sprite_)
        sprite_->release();
    sprite_ = name_.empty() ? nullptr : makeSprite(name_, source_, nineSlice_, capInsets_);
    if (!sprite_)
        return;
    sprite_->retain();
    sprite_->setAnchorPoint(Vec2());
    naturalSize_ = sprite_->getContentSize();
}

void WidgetImage::draw(Renderer& renderer, const AffineTransform& toWorld, const Size& size, uint8_t opacity,
                       Color3B color) const
{
    if (!isLoaded())
        return;
    sprite_->setContentSize(size);
    sprite_->visit(renderer, toWorld, opacity, color);
}

}  // namespace engine
