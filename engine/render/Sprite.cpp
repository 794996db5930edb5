/*
 * Keeps one retained texture, the pixel rectangle to show and the name it was asked for, and draws
 * them stretched over the node's content size. The setters find a texture or frame and pass it to
 * showImage(), the one place that swaps the image, then set the content size in points. The
 * creators hand back the sprite even when the image is missing; the initWith methods report that
 * as false.
 */
#include "engine/render/Sprite.h"

#include "engine/core/logging.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

namespace engine {

Sprite* Sprite::create() { return createAutoreleased<Sprite>(); }

Sprite* Sprite::create(const std::string& file)
{
    auto* sprite = create();
    if (sprite)
        sprite->initWithFile(file);
    return sprite;
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName)
{
    auto* sprite = create();
    if (sprite)
        sprite->initWithSpriteFrameName(frameName);
    return sprite;
}

bool Sprite::init()
{
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return Node::init();
}

bool Sprite::initWithFile(const std::string& file)
{
    setTexture(file);
    return texture_ != nullptr;
}

bool Sprite::initWithSpriteFrameName(const std::string& frameName)
{
    setSpriteFrame(frameName);
    return texture_ != nullptr;
}

Sprite::~Sprite()
{
    if (texture_)
        texture_->release();
}

void Sprite::setTexture(const std::string& file)
{
    Texture* texture = TextureCache::getInstance().addImage(file);
    Rect whole = texture ? Rect(0, 0, float(texture->getPixelWidth()), float(texture->getPixelHeight())) : Rect();
    showImage(texture, whole, file);
    setContentSize(texture ? texture->getContentSize() : Size());
}

void Sprite::setSpriteFrame(const std::string& frameName)
{
    SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(frameName);
    if (!frame) {
        logError("missing sprite frame %s", frameName.c_str());
        // The requested name is kept, so shownImage() still tells which frame was missing.
        showImage(nullptr, Rect(), frameName);
        setContentSize(Size());
        return;
    }
    setSpriteFrame(frame);
}

void Sprite::setSpriteFrame(SpriteFrame* frame)
{
    // A null frame leaves the current image and size alone, unlike an unknown name, which empties
    // the sprite.
    if (!frame)
        return;
    showImage(frame->getTexture(), frame->getPixelRect(), frame->getName());
    setContentSize(frame->getContentSize());
}

bool Sprite::showImage(Texture* texture, const Rect& pixelRect, const std::string& name)
{
    // Retain before release: when the same texture is set again and this sprite holds the last
    // reference, the other order would destroy it.
    if (texture)
        texture->retain();
    if (texture_)
        texture_->release();
    texture_ = texture;
    pixelRect_ = pixelRect;
    imageName_ = name;
    return texture_ != nullptr;
}

void Sprite::draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t opacity, Color3B color)
{
    renderer.drawTexture(texture_, pixelRect_, Rect(Vec2(), getContentSize()), toWorld, Color4B(color, opacity));
}

}  // namespace engine
