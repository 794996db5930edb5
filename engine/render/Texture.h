#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Size.h"

#include <string>

struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class Renderer;

// An image in memory, uploaded to the renderer on first draw (so textures can be made before
// the view exists). Its size in points is its pixel size divided by the content scale.
class Texture : public Ref {
public:
    // Takes ownership of `surface` (kept as 32-bit ARGB). Null surface gives null.
    static Texture* createWithSurface(SDL_Surface* surface);
    static Texture* createFromFile(const std::string& fullPath);
    ~Texture() override;

    int getPixelWidth() const { return width_; }
    int getPixelHeight() const { return height_; }
    Size getContentSize() const;
    SDL_Texture* sdlTexture(Renderer& renderer);
    // The pixels in memory (32-bit ARGB).
    SDL_Surface* getSurface() const { return surface_; }

private:
    Texture() = default;
    void dropUpload();
    SDL_Surface* surface_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    unsigned rendererSerial_ = 0;  // the renderer texture_ belongs to
    int width_ = 0;
    int height_ = 0;
};

}  // namespace engine
