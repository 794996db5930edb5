#pragma once

#include "engine/core/Rect.h"
#include "engine/core/Size.h"
#include "engine/core/Vec2.h"
#include "engine/render/Image.h"

#include <memory>
#include <string>

struct SDL_Window;
struct SDL_Surface;
struct SDL_Renderer;

namespace engine {

class Renderer;

enum class ResolutionPolicy { ShowAll };

// Where frames are drawn: a desktop window (accelerated renderer) or an offscreen surface
// (software renderer, no display needed, identical pixels on every run). The design area is
// scaled uniformly into the frame with borders (show all).
class View {
public:
    static std::unique_ptr<View> createWindow(const std::string& title, int width, int height);
    static std::unique_ptr<View> createOffscreen(int width, int height);
    ~View();

    SDL_Window* getWindow() const { return window_; }
    Renderer& getRenderer() { return *renderer_; }

    // In pixels.
    Size getFrameSize() const;
    // The window was resized by the player; call with the new drawable size in pixels (which the
    // view also reads back from the renderer).
    void frameSizeChanged(int width, int height);

    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    Size getDesignResolutionSize() const { return designSize_; }
    // The part of the frame (pixels, origin top-left) the design area fills.
    Rect getViewport() const { return viewport_; }
    float getViewScale() const { return viewScale_; }
    // A frame pixel position (origin top-left) in design points (origin bottom-left).
    Vec2 frameToDesign(Vec2 pixel) const;
    // A mouse or touch position in window coordinates (which differ from pixels on high-density
    // screens) in design points.
    Vec2 windowToDesign(Vec2 windowPoint) const;

    // The last drawn frame, whole.
    Image readPixels() const;
    void present();

private:
    View() = default;
    bool initRenderer(SDL_Renderer* sdlRenderer);
    void updateViewport();

    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    Size designSize_;
    Rect viewport_;
    float viewScale_ = 1;
};

}  // namespace engine
