/*
 * Turns world design rectangles into whole-pixel rectangles and draws them through SDL, or writes
 * fills straight into the software frame's memory. A draw call goes through mapRect(), which
 * scales and flips y, then snapped(), which takes whole pixels from the grid or rounds. The
 * drawing calls share the mapping and the clip stack; after a change to either, applyClip() hands
 * the result to SDL and keeps a copy for the direct fills. setViewport() comes before drawing,
 * fillBorders() after the scene, because it reads drawn pixels.
 */
#include "engine/render/Renderer.h"

#include "engine/render/Texture.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <set>

namespace engine {

namespace {

// Rounds the edges and not the size, so rectangles that share an exact edge also share a pixel
// edge. With x 10.4 and w 10.4 the edges become 10 and 21, width 11; rounding the width alone
// would give 10 and leave a gap before a neighbour that starts at 20.8.
SDL_Rect toPixels(const SDL_FRect& r)
{
    int left = int(std::lround(r.x));
    int top = int(std::lround(r.y));
    int right = int(std::lround(r.x + r.w));
    int bottom = int(std::lround(r.y + r.h));
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

// A world design rectangle in pixels of the current target (origin top-left, y down).
SDL_FRect mapRect(const Rect& world, const Rect& viewport, float scale)
{
    // World y grows upward, so the top pixel row comes from the rectangle's upper edge. With a
    // viewport at y 100, 960 high, and scale 2 the design height is 480; a rectangle from y 10 to
    // 30 starts at 100 + (480 - 30) * 2 = 1000 and is 40 high.
    float designHeight = viewport.size.height / scale;
    return {viewport.origin.x + world.origin.x * scale, viewport.origin.y + (designHeight - world.getMaxY()) * scale,
            world.size.width * scale, world.size.height * scale};
}

std::set<unsigned>& liveSerials()
{
    static std::set<unsigned> serials;
    return serials;
}

// Counting starts at 1, so a holder whose serial is still 0 belongs to no renderer.
unsigned nextSerial = 1;

}  // namespace

Renderer::Renderer(SDL_Renderer* sdlRenderer, SDL_Surface* frameSurface)
    : sdl_(sdlRenderer), frameSurface_(frameSurface), serial_(nextSerial++)
{
    liveSerials().insert(serial_);
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
}

Renderer::~Renderer()
{
    // The serial goes first: SDL_DestroyRenderer() frees the renderer's textures too, and whoever
    // asks isAlive() afterwards must learn not to free them again.
    liveSerials().erase(serial_);
    if (sdl_)
        SDL_DestroyRenderer(sdl_);
}

bool Renderer::isAlive(unsigned serial) { return liveSerials().count(serial) != 0; }

void Renderer::setViewport(const Rect& pixelViewport, float scale)
{
    mapping_ = {pixelViewport, scale};
    clips_.clear();
    applyClip();
}

Vec2 Renderer::toPixel(Vec2 worldPoint) const
{
    SDL_FRect pixel = mapRect(Rect(worldPoint.x, worldPoint.y, 0, 0), mapping_.viewport, mapping_.scale);
    return Vec2(pixel.x, pixel.y);
}

void Renderer::pushPixelGrid(PixelGrid grid) { grid_ = std::move(grid); }

void Renderer::popPixelGrid() { grid_ = PixelGrid(); }

namespace {

// The whole pixel the grid gives an edge, if it lists it.
std::optional<float> gridEdge(const std::vector<std::pair<float, float>>& edges, float exact)
{
    // The tolerance of 0.01 pixel absorbs float error between the listed edge and the mapped one;
    // the first match wins.
    for (const auto& [at, whole] : edges)
        if (std::fabs(at - exact) < 0.01f)
            return whole;
    return std::nullopt;
}

// One side of a rectangle in whole pixels. Edges the grid lists go where it says; a thin
// fill keeps one width, measured from the edge the grid gives, else from the design origin's
// side (the lower edge, at the end of a pixel row span, when `originAtEnd`); the rest is rounded.
void snapSide(const std::vector<std::pair<float, float>>& edges, float start, float length, bool keepWidth,
              float hairline, bool originAtEnd, int& snappedStart, int& snappedLength)
{
    std::optional<float> first = gridEdge(edges, start);
    std::optional<float> last = gridEdge(edges, start + length);
    const bool thin = keepWidth && length > 0 && length < hairline;
    // At least one pixel, so a line of 0.3 pixels still shows. At scale 1.5 the hairline limit is
    // 4.5 pixels and a 1.5 pixel line gets 2; rounding both edges would give 2 pixels from 10.0
    // but only 1 from 10.5.
    const float width = std::max(1.0f, std::round(length));
    if (thin && !first && !last && originAtEnd)
        last = std::round(start + length);
    // A thin fill with a known far edge is measured back from it: a 1.5 pixel row from 10.5 to 12
    // ends at 12 and starts at 10. When the grid lists both edges, their distance counts and
    // `width` is not used.
    if (!first)
        first = thin && last ? *last - width : std::round(start);
    if (!last)
        last = thin ? *first + width : std::round(start + length);
    snappedStart = int(*first);
    snappedLength = std::max(0, int(*last) - int(*first));
}

SDL_Rect snapped(const PixelGrid& grid, float scale, const SDL_FRect& pixels, bool keepThinWidth)
{
    SDL_Rect rect;
    float hairline = Renderer::kHairline * scale;
    snapSide(grid.columns, pixels.x, pixels.w, keepThinWidth, hairline, false, rect.x, rect.w);
    snapSide(grid.rows, pixels.y, pixels.h, keepThinWidth, hairline, true, rect.y, rect.h);
    return rect;
}

}  // namespace

void Renderer::clear(Color4B color)
{
    SDL_RenderSetClipRect(sdl_, nullptr);
    SDL_SetRenderDrawColor(sdl_, color.r, color.g, color.b, color.a);
    SDL_RenderClear(sdl_);
    applyClip();
}

void Renderer::drawTexture(Texture* texture, const Rect& pixelRect, const Rect& localRect,
                           const AffineTransform& toWorld, Color4B tint)
{
    if (!texture || tint.a == 0 || pixelRect.isEmpty())
        return;
    SDL_Texture* sdlTexture = texture->sdlTexture(*this);
    if (!sdlTexture)
        return;
    // Nodes only scale and move, so the quad stays axis-aligned; a negative scale mirrors it.
    int flip = (toWorld.a < 0 ? SDL_FLIP_HORIZONTAL : 0) | (toWorld.d < 0 ? SDL_FLIP_VERTICAL : 0);
    SDL_FRect target = mapRect(toWorld.apply(localRect), mapping_.viewport, mapping_.scale);
    SDL_Rect destination = snapped(grid_, mapping_.scale, target, false);
    if (destination.w == 0 || destination.h == 0)
        return;
    SDL_Rect source = {int(pixelRect.origin.x), int(pixelRect.origin.y), int(pixelRect.size.width),
                       int(pixelRect.size.height)};
    // SDL keeps these factors on the texture, which other sprites may share, so they are set anew
    // before every copy.
    SDL_SetTextureColorMod(sdlTexture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(sdlTexture, tint.a);
    // The software renderer turns every mirrored copy into a rotation; plain copies are blits.
    if (flip == 0)
        SDL_RenderCopy(sdl_, sdlTexture, &source, &destination);
    else
        SDL_RenderCopyEx(sdl_, sdlTexture, &source, &destination, 0, nullptr, SDL_RendererFlip(flip));
}

void Renderer::fillRect(const Rect& localRect, const AffineTransform& toWorld, Color4B color)
{
    if (color.a == 0)
        return;
    SDL_Rect destination =
        snapped(grid_, mapping_.scale, mapRect(toWorld.apply(localRect), mapping_.viewport, mapping_.scale), true);
    if (destination.w == 0 || destination.h == 0)
        return;
    if (fillFrameSurface(destination.x, destination.y, destination.w, destination.h, color))
        return;
    // An opaque fill needs no blending, which makes it a plain memory fill.
    SDL_SetRenderDrawBlendMode(sdl_, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(sdl_, color.r, color.g, color.b, color.a);
    SDL_RenderFillRect(sdl_, &destination);
}

namespace {

// Gives opaque black when the read fails, and drops the alpha that was read.
Color4B pixelAt(SDL_Renderer* renderer, int x, int y)
{
    SDL_Rect one = {x, y, 1, 1};
    uint8_t rgba[4] = {0, 0, 0, 255};
    SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_RGBA32, rgba, 4);
    return Color4B(rgba[0], rgba[1], rgba[2], 255);
}

}  // namespace

void Renderer::fillBorders()
{
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(sdl_, &width, &height);
    const Rect& viewport = mapping_.viewport;
    SDL_Rect area =
        toPixels(SDL_FRect{viewport.origin.x, viewport.origin.y, viewport.size.width, viewport.size.height});
    if (inTarget_ || area.w <= 0 || area.h <= 0 || (area.x <= 0 && area.y <= 0 && area.w >= width && area.h >= height))
        return;
    // Both colours are read before a bar is painted. In a 640 x 1136 frame with a viewport 960
    // high at y 88, the samples come from rows 88 and 1047 and the bars cover rows 0 to 87 and
    // 1048 to 1135; the side bars have width 0 and are skipped.
    Color4B top = pixelAt(sdl_, area.x, area.y);
    Color4B bottom = pixelAt(sdl_, area.x, area.y + area.h - 1);
    const int below = area.y + area.h;
    const int right = area.x + area.w;
    SDL_RenderSetClipRect(sdl_, nullptr);
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    auto fill = [this](Color4B color, SDL_Rect bar) {
        if (bar.w <= 0 || bar.h <= 0)
            return;
        SDL_SetRenderDrawColor(sdl_, color.r, color.g, color.b, 255);
        SDL_RenderFillRect(sdl_, &bar);
    };
    fill(top, {0, 0, width, area.y});
    fill(bottom, {0, below, width, height - below});
    fill(bottom, {0, area.y, area.x, area.h});
    fill(bottom, {right, area.y, width - right, area.h});
    applyClip();
}

void Renderer::pushClip(const Rect& worldRect)
{
    // Each entry is already cut by the one below, so the last one alone is the effective clip, and
    // popping it brings back the outer clip unchanged.
    Rect clip = clips_.empty() ? worldRect : clips_.back().intersection(worldRect);
    clips_.push_back(clip);
    applyClip();
}

void Renderer::popClip()
{
    if (!clips_.empty())
        clips_.pop_back();
    applyClip();
}

void Renderer::applyClip()
{
    // Nothing is drawn outside the design area (the show-all borders are filled after the scene).
    SDL_Rect area = toPixels(SDL_FRect{mapping_.viewport.origin.x, mapping_.viewport.origin.y,
                                       mapping_.viewport.size.width, mapping_.viewport.size.height});
    if (!clips_.empty()) {
        SDL_Rect clip = toPixels(mapRect(clips_.back(), mapping_.viewport, mapping_.scale));
        SDL_Rect both;
        if (!SDL_IntersectRect(&area, &clip, &both))
            both = {area.x, area.y, 0, 0};
        area = both;
    }
    if (area.w == 0 || area.h == 0) {
        // SDL treats an empty clip as none; clip to a pixel outside instead.
        area = {-1, -1, 1, 1};
    }
    SDL_RenderSetClipRect(sdl_, &area);
    // fillFrameSurface() writes memory without SDL, so it clips against these edges itself.
    clipLeft_ = area.x;
    clipTop_ = area.y;
    clipRight_ = area.x + area.w;
    clipBottom_ = area.y + area.h;
}

bool Renderer::fillFrameSurface(int left, int top, int width, int height, Color4B color)
{
    // False hands the fill back to SDL: there is no frame surface, a render texture is the target,
    // or the pixels are not laid out as 0xAARRGGBB.
    if (!frameSurface_ || inTarget_ || frameSurface_->format->format != SDL_PIXELFORMAT_ARGB8888)
        return false;
    int x0 = std::max(left, clipLeft_), x1 = std::min(left + width, clipRight_);
    int y0 = std::max(top, clipTop_), y1 = std::min(top + height, clipBottom_);
    if (x0 >= x1 || y0 >= y1)
        return true;
    SDL_RenderFlush(sdl_);  // what was queued before lies below this fill
    const uint32_t alpha = color.a;
    const uint32_t keep = 255 - alpha;
    const uint32_t opaque = 0xFF000000u | uint32_t(color.r) << 16 | uint32_t(color.g) << 8 | color.b;
    for (int y = y0; y < y1; ++y) {
        auto* row =
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(frameSurface_->pixels) + y * frameSurface_->pitch);
        if (alpha == 255) {
            std::fill(row + x0, row + x1, opaque);
            continue;
        }
        // Source-over blending, where + 127 rounds the division by 255 to nearest. Red 200 at
        // alpha 128 over 100 gives (200 * 128 + 100 * 127 + 127) / 255 = 150, and an opaque pixel
        // keeps alpha 128 + 127 = 255.
        for (int x = x0; x < x1; ++x) {
            uint32_t pixel = row[x];
            uint32_t r = (color.r * alpha + ((pixel >> 16) & 0xFF) * keep + 127) / 255;
            uint32_t g = (color.g * alpha + ((pixel >> 8) & 0xFF) * keep + 127) / 255;
            uint32_t b = (color.b * alpha + (pixel & 0xFF) * keep + 127) / 255;
            uint32_t a = alpha + ((pixel >> 24) * keep + 127) / 255;
            row[x] = a << 24 | r << 16 | g << 8 | b;
        }
    }
    return true;
}

void Renderer::beginTarget(SDL_Texture* target, int pixelHeight, float scale)
{
    if (inTarget_)
        return;
    inTarget_ = true;
    savedMapping_ = mapping_;
    savedClips_ = clips_;
    int width = 0;
    SDL_QueryTexture(target, nullptr, nullptr, &width, nullptr);
    // The target is switched before applyClip(), because SDL's clip belongs to the current target.
    // The scene's clips are set aside, since they do not concern the picture.
    SDL_SetRenderTarget(sdl_, target);
    mapping_ = {Rect(0, 0, float(width), float(pixelHeight)), scale};
    clips_.clear();
    applyClip();
}

void Renderer::endTarget()
{
    if (!inTarget_)
        return;
    inTarget_ = false;
    SDL_SetRenderTarget(sdl_, nullptr);
    mapping_ = savedMapping_;
    clips_ = savedClips_;
    applyClip();
}

}  // namespace engine
