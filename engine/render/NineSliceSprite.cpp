#include "engine/render/NineSliceSprite.h"

#include "engine/core/Director.h"
#include "engine/render/Renderer.h"

#include <algorithm>

namespace engine {

namespace {

// Where the three slices of one axis begin and end: the image's, and the node's.
struct Slices {
    float source[4];
    float target[4];
};

Slices sliceAxis(float imagePoints, float capStart, float capLength, float nodePoints, float pixelsPerPoint,
                 float pixelOrigin)
{
    float before = capStart;
    float after = imagePoints - capStart - capLength;
    // A node smaller than both caps squeezes the caps and drops the middle.
    float squeeze = before + after > nodePoints && before + after > 0 ? nodePoints / (before + after) : 1;
    Slices slices;
    slices.source[0] = pixelOrigin;
    slices.source[1] = pixelOrigin + before * pixelsPerPoint;
    slices.source[2] = pixelOrigin + (before + capLength) * pixelsPerPoint;
    slices.source[3] = pixelOrigin + imagePoints * pixelsPerPoint;
    slices.target[0] = 0;
    slices.target[1] = before * squeeze;
    slices.target[2] = nodePoints - after * squeeze;
    slices.target[3] = nodePoints;
    return slices;
}

} // namespace

NineSliceSprite* NineSliceSprite::create(const std::string& file, const Rect& capInsets)
{
    auto* sprite = createAutoreleased<NineSliceSprite>();
    if (sprite)
        sprite->initWithFile(file, capInsets);
    return sprite;
}

NineSliceSprite* NineSliceSprite::createWithSpriteFrameName(const std::string& frameName, const Rect& capInsets)
{
    auto* sprite = createAutoreleased<NineSliceSprite>();
    if (sprite)
        sprite->initWithSpriteFrameName(frameName, capInsets);
    return sprite;
}

bool NineSliceSprite::initWithFile(const std::string& file, const Rect& capInsets)
{
    capInsets_ = capInsets;
    return Sprite::initWithFile(file);
}

bool NineSliceSprite::initWithSpriteFrameName(const std::string& frameName, const Rect& capInsets)
{
    capInsets_ = capInsets;
    return Sprite::initWithSpriteFrameName(frameName);
}

Rect NineSliceSprite::effectiveCapInsets() const
{
    if (!capInsets_.isEmpty())
        return capInsets_;
    float scale = Director::getInstance()->getContentScaleFactor();
    Size image = getTextureRect().size * (1 / scale);
    return Rect(image.width / 3, image.height / 3, image.width / 3, image.height / 3);
}

void NineSliceSprite::draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t opacity, Color3B color)
{
    if (!getTexture())
        return;
    float scale = Director::getInstance()->getContentScaleFactor();
    const Rect& pixels = getTextureRect();
    Rect caps = effectiveCapInsets();
    Size node = getContentSize();
    Slices columns = sliceAxis(pixels.size.width / scale, caps.origin.x, caps.size.width, node.width, scale,
                               pixels.origin.x);
    // Image rows run top-down, node rows bottom-up: the image's top row is the node's top.
    Slices rows = sliceAxis(pixels.size.height / scale, caps.origin.y, caps.size.height, node.height, scale,
                            pixels.origin.y);
    Color4B tint(color, opacity);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            Rect source(columns.source[column], rows.source[row], columns.source[column + 1] - columns.source[column],
                        rows.source[row + 1] - rows.source[row]);
            float top = node.height - rows.target[row];
            float bottom = node.height - rows.target[row + 1];
            Rect target(columns.target[column], bottom, columns.target[column + 1] - columns.target[column], top - bottom);
            if (!source.isEmpty() && !target.isEmpty())
                renderer.drawTexture(getTexture(), source, target, toWorld, tint);
        }
    }
}

} // namespace engine
