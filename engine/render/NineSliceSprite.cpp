/*
 * Cuts an image into a three by three grid and copies the cells, stretched as needed, onto a
 * canvas of the node's size. draw compares the texture, its rectangle, the insets and the size
 * with those of the last composition and calls compose when one differs, so a setter only has to
 * store its value. Colour and opacity are applied when the finished picture is drawn and never
 * cause a new one. Slice edges are worked out per axis by sliceAxis and rounded by pixelSpan.
 */
#include "engine/render/NineSliceSprite.h"

#include "engine/core/Director.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Where the three slices of one axis begin and end: the image's, and the node's.
struct Slices {
    // Slice i runs from entry i to entry i + 1. These edges are pixels in the source surface, the
    // target ones are points from the node's left or top.
    float source[4];
    float target[4];
};

Slices sliceAxis(float imagePoints, float capStart, float capLength, float nodePoints, float pixelsPerPoint,
                 float pixelOrigin)
{
    // An image of 30 points with a centre slice from 10 to 20, on a node of 100 points, gives
    // target edges 0, 10, 90 and 100; at 2 pixels per point the source edges are 0, 20, 40 and 60
    // past the origin.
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
    // With caps of 10 and 10 on a node of 10 points the squeeze is 0.5 and the edges are 0, 5, 5
    // and 10, so the middle is empty.
    slices.target[2] = nodePoints - after * squeeze;
    slices.target[3] = nodePoints;
    return slices;
}

// Whole pixels from edge to edge, so neighbouring slices meet without gaps.
SDL_Rect pixelSpan(float left, float right, float top, float bottom)
{
    // Edges are rounded, not widths: spans 0 to 3.4 and 3.4 to 6.8 become 0 to 3 and 3 to 7,
    // sharing the edge at 3.
    int x0 = int(std::lround(left)), x1 = int(std::lround(right));
    int y0 = int(std::lround(top)), y1 = int(std::lround(bottom));
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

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
    // The texture rectangle is in pixels and the insets are in points: 60x30 pixels at scale 2 are
    // 30x15 points, with a centre slice of 10x5 at (10, 5).
    Size image = getTextureRect().size * (1 / scale);
    return Rect(image.width / 3, image.height / 3, image.width / 3, image.height / 3);
}

NineSliceSprite::~NineSliceSprite()
{
    if (picture_)
        picture_->release();
}

void NineSliceSprite::compose()
{
    // The old picture goes first, so a composition that stops early leaves nothing to draw instead
    // of a picture of the wrong size.
    if (picture_) {
        picture_->release();
        picture_ = nullptr;
    }
    ++composeCount_;
    float scale = Director::getInstance()->getContentScaleFactor();
    const Rect& pixels = getTextureRect();
    Rect caps = effectiveCapInsets();
    Size node = getContentSize();
    int width = int(std::ceil(node.width * scale));
    int height = int(std::ceil(node.height * scale));
    SDL_Surface* source = getTexture()->getSurface();
    if (!source || width <= 0 || height <= 0)
        return;
    SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!canvas)
        return;
    // Image rows run top-down like the canvas's; the slices are in points, scaled to pixels.
    Slices columns =
        sliceAxis(pixels.size.width / scale, caps.origin.x, caps.size.width, node.width, scale, pixels.origin.x);
    Slices rows =
        sliceAxis(pixels.size.height / scale, caps.origin.y, caps.size.height, node.height, scale, pixels.origin.y);
    // Blending is switched off so the cells are copied with their alpha instead of being mixed
    // with the empty canvas. The surface belongs to the texture, so its own mode is put back after
    // the loop.
    SDL_BlendMode sourceBlend;
    SDL_GetSurfaceBlendMode(source, &sourceBlend);
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            SDL_Rect from =
                pixelSpan(columns.source[column], columns.source[column + 1], rows.source[row], rows.source[row + 1]);
            SDL_Rect to = pixelSpan(columns.target[column] * scale, columns.target[column + 1] * scale,
                                    rows.target[row] * scale, rows.target[row + 1] * scale);
            // Empty cells are skipped, such as the middle of a squeezed node or a cap of no width.
            if (from.w > 0 && from.h > 0 && to.w > 0 && to.h > 0)
                SDL_BlitScaled(source, &from, canvas, &to);
        }
    }
    SDL_SetSurfaceBlendMode(source, sourceBlend);
    picture_ = Texture::createWithSurface(canvas);
    picture_->retain();
}

void NineSliceSprite::draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t opacity, Color3B color)
{
    if (!getTexture())
        return;
    Composition wanted{getTexture(), getTextureRect(), effectiveCapInsets(), getContentSize()};
    if (!(wanted == composed_)) {
        // Recorded before composing, so a composition that gives no picture is not repeated each
        // frame while nothing changes.
        composed_ = wanted;
        compose();
    }
    if (!picture_)
        return;
    float scale = Director::getInstance()->getContentScaleFactor();
    Rect pixels(0, 0, float(picture_->getPixelWidth()), float(picture_->getPixelHeight()));
    Size size = getContentSize();
    // The canvas is rounded up to whole pixels and can be taller than the node. At scale 2 a
    // height of 10.25 points becomes 21 pixels, or 10.5 points, so the picture starts at -0.25 and
    // the tops line up.
    float height = pixels.size.height / scale;
    renderer.drawTexture(picture_, pixels, Rect(0, size.height - height, pixels.size.width / scale, height), toWorld,
                         Color4B(color, opacity));
}

}  // namespace engine
