/*
 * Sets up a drawing target, either a window or a surface in memory, and maps between its pixels
 * and the design area. Both factories fill in their target and then share initRenderer, which
 * starts with a design size equal to the frame. Every change of frame or design size recomputes
 * the viewport and scale, and the coordinate conversions read those two values.
 */
#include "engine/render/View.h"

#include "engine/core/logging.h"
#include "engine/render/Renderer.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

std::unique_ptr<View> View::createWindow(const std::string& title, int width, int height)
{
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        logError("no display: %s", SDL_GetError());
        return nullptr;
    }
    // A window scales the 2x images to its size: smooth them (headless frames stay 1:1).
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // From here on each early return destroys the view, whose destructor frees whatever was
    // already made.
    std::unique_ptr<View> view(new View());
    view->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                     SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!view->window_) {
        logError("cannot open a window: %s", SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer =
        SDL_CreateRenderer(view->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    // Without an accelerated renderer that can draw to textures, SDL's software renderer takes
    // over.
    if (!renderer)
        renderer = SDL_CreateRenderer(view->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!view->initRenderer(renderer))
        return nullptr;
    return view;
}

std::unique_ptr<View> View::createOffscreen(int width, int height)
{
    std::unique_ptr<View> view(new View());
    // The view owns this surface and the software renderer draws straight into it, so it must
    // outlive the renderer.
    view->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!view->surface_) {
        logError("cannot make an offscreen surface: %s", SDL_GetError());
        return nullptr;
    }
    if (!view->initRenderer(SDL_CreateSoftwareRenderer(view->surface_)))
        return nullptr;
    return view;
}

bool View::initRenderer(SDL_Renderer* sdlRenderer)
{
    if (!sdlRenderer) {
        logError("cannot make a renderer: %s", SDL_GetError());
        return false;
    }
    // surface_ is null for a window. The renderer must exist before getFrameSize, which would
    // otherwise report 0 by 0.
    renderer_ = std::make_unique<Renderer>(sdlRenderer, surface_);
    Size frame = getFrameSize();
    // Until a design resolution is set, one design point is one pixel and the viewport is the
    // whole frame.
    designSize_ = frame;
    updateViewport();
    return true;
}

View::~View()
{
    renderer_.reset();  // before the window or surface it draws into
    if (window_)
        SDL_DestroyWindow(window_);
    if (surface_)
        SDL_FreeSurface(surface_);
}

Size View::getFrameSize() const
{
    int width = 0;
    int height = 0;
    if (renderer_)
        SDL_GetRendererOutputSize(renderer_->sdl(), &width, &height);
    return Size(float(width), float(height));
}

// The arguments are not needed, because updateViewport asks the renderer for its current output
// size.
void View::frameSizeChanged(int, int) { updateViewport(); }

void View::setDesignResolutionSize(float width, float height, ResolutionPolicy)
{
    designSize_ = Size(width, height);
    updateViewport();
}

void View::updateViewport()
{
    Size frame = getFrameSize();
    // An empty design area would divide by zero below, so the whole frame is used at scale 1.
    if (designSize_.width <= 0 || designSize_.height <= 0) {
        viewport_ = Rect(Vec2(), frame);
        viewScale_ = 1;
        return;
    }
    // Show all: the largest uniform scale that fits, centred, with borders on the other axis.
    viewScale_ = std::min(frame.width / designSize_.width, frame.height / designSize_.height);
    // A 320x480 design in a 640x1136 frame has ratios 2 and about 2.37, so the scale is 2, the
    // shown area 640x960, and the borders above and below are 88 pixels each.
    Size shown = designSize_ * viewScale_;
    viewport_ = Rect((frame.width - shown.width) / 2, (frame.height - shown.height) / 2, shown.width, shown.height);
}

Vec2 View::frameToDesign(Vec2 pixel) const
{
    // A frame with no width or height gives scale 0, which cannot be divided by.
    if (viewScale_ <= 0)
        return Vec2();
    // y is measured up from the viewport's bottom edge, which flips the axis. With an 88 pixel
    // border, 960 shown pixels and scale 2, pixel y 88 becomes design y 480, the top. Positions on
    // the borders fall outside the design area and are not clamped.
    return Vec2((pixel.x - viewport_.origin.x) / viewScale_,
                (viewport_.origin.y + viewport_.size.height - pixel.y) / viewScale_);
}

Vec2 View::windowToDesign(Vec2 windowPoint) const
{
    // An offscreen view has no window coordinates, so the point is taken as pixels already.
    if (!window_)
        return frameToDesign(windowPoint);
    int windowWidth = 0;
    int windowHeight = 0;
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    Size frame = getFrameSize();
    // A window 320 points wide with a 640 pixel frame gives a factor of 2; a window reported
    // without size leaves the coordinate unscaled.
    float scaleX = windowWidth > 0 ? frame.width / float(windowWidth) : 1;
    float scaleY = windowHeight > 0 ? frame.height / float(windowHeight) : 1;
    return frameToDesign(Vec2(windowPoint.x * scaleX, windowPoint.y * scaleY));
}

Image View::readPixels() const
{
    Image image;
    Size frame = getFrameSize();
    image.width = int(frame.width);
    image.height = int(frame.height);
    // Four bytes per pixel with no padding between rows, matching the pitch of width * 4 passed
    // below.
    image.rgba.resize(size_t(image.width) * image.height * 4);
    if (image.isEmpty() || SDL_RenderReadPixels(renderer_->sdl(), nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(),
                                                image.width * 4) != 0) {
        logError("cannot read the frame: %s", SDL_GetError());
        return Image();
    }
    return image;
}

void View::present() { SDL_RenderPresent(renderer_->sdl()); }

}  // namespace engine
