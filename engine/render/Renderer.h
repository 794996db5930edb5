#pragma once

#include "engine/core/AffineTransform.h"
#include "engine/core/Color.h"
#include "engine/core/Rect.h"

#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class Texture;

// Whole pixels for chosen edges. Each pair is an edge's exact position in pixels of the frame
// and the whole pixel it is drawn at; a layout of cells and lines (a board) lists its edges so
// that every line of one kind gets one width on screen, its cells taking up the difference.
struct PixelGrid {
    std::vector<std::pair<float, float>> columns;  // x, from the frame's left
    std::vector<std::pair<float, float>> rows;     // y, from the frame's top
};

// Draws design-space quads through SDL's renderer. World design points are mapped to pixels
// of the current target: the frame's viewport, or a render texture. Edges land on whole
// pixels: those of a pushed pixel grid where it lists them, the others rounded; a fill thinner
// than kHairline points (a rule, a line) keeps one width wherever it lies.
class Renderer {
public:
    // `frameSurface` is the offscreen frame the software renderer draws into (null for a window):
    // opaque and translucent fills go straight into it, far faster than SDL's own small fills.
    explicit Renderer(SDL_Renderer* sdlRenderer, SDL_Surface* frameSurface = nullptr);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    static constexpr float kHairline = 3;

    SDL_Renderer* sdl() const { return sdl_; }
    // Each renderer gets its own number; SDL frees a renderer's textures with it, so a texture
    // checks that its renderer still lives before freeing its part.
    unsigned getSerial() const { return serial_; }
    static bool isAlive(unsigned serial);

    // Where world design points land: pixel = origin + point * scale, y flipped.
    void setViewport(const Rect& pixelViewport, float scale);
    const Rect& getViewport() const { return mapping_.viewport; }
    float getScale() const { return mapping_.scale; }
    // A world design point in pixels of the current target (origin top-left).
    Vec2 toPixel(Vec2 worldPoint) const;

    // While pushed, the grid's edges are drawn at its whole pixels (grids do not nest).
    void pushPixelGrid(PixelGrid grid);
    void popPixelGrid();
    void clear(Color4B color);

    // Draws `pixelRect` (origin top-left) of `texture` onto `localRect` of a node; `toWorld`
    // maps the node's space to world space. Colour and alpha multiply the texels.
    void drawTexture(Texture* texture, const Rect& pixelRect, const Rect& localRect, const AffineTransform& toWorld,
                     Color4B tint);
    void fillRect(const Rect& localRect, const AffineTransform& toWorld, Color4B color);

    // Fills the show-all borders around the frame's viewport with the colours the drawn design
    // area has at its edge: the bar above with its top-left pixel's colour, the others with its
    // bottom-left one's (where the screens show their background). Draws nothing when the
    // viewport fills the frame.
    void fillBorders();

    // Clips further drawing to a world design rectangle (intersected with the current clip).
    void pushClip(const Rect& worldRect);
    void popClip();

    // Draws into `target` (a render texture) until endTarget(); `target` shows the world design
    // area from (0, 0) at `scale` pixels per point.
    void beginTarget(SDL_Texture* target, int pixelHeight, float scale);
    void endTarget();

private:
    struct Mapping {
        Rect viewport;
        float scale = 1;
    };
    void applyClip();
    bool fillFrameSurface(int left, int top, int width, int height, Color4B color);

    SDL_Renderer* sdl_;
    SDL_Surface* frameSurface_;
    unsigned serial_;
    int clipLeft_ = 0, clipTop_ = 0, clipRight_ = 0, clipBottom_ = 0;  // pixels, right/bottom excluded
    Mapping mapping_;
    Mapping savedMapping_;
    std::vector<Rect> clips_;
    std::vector<Rect> savedClips_;
    bool inTarget_ = false;
    PixelGrid grid_;
};

}  // namespace engine
