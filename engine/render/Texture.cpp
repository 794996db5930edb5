/*
 * Keeps an image's pixels in an SDL surface and makes the GPU-side texture from it only when a
 * renderer asks. Loading from a file ends in the same path as wrapping a surface, which brings the
 * pixels to one format and returns an autoreleased object. The upload is tagged with its
 * renderer's serial, so a different renderer gets a new upload from the surface, which therefore
 * has to stay in memory.
 */
#include "engine/render/Texture.h"

#include "engine/core/Director.h"
#include "engine/core/logging.h"
#include "engine/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

namespace engine {

Texture* Texture::createWithSurface(SDL_Surface* surface)
{
    if (!surface)
        return nullptr;
    // One pixel format for every image keeps software blits on their fast paths.
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        // Ownership was taken on entry, so the source goes whether or not the conversion worked.
        SDL_FreeSurface(surface);
        if (!converted) {
            logError("cannot convert an image: %s", SDL_GetError());
            return nullptr;
        }
        surface = converted;
    }
    auto* texture = new Texture();
    texture->surface_ = surface;
    texture->width_ = surface->w;
    texture->height_ = surface->h;
    texture->autorelease();
    return texture;
}

Texture* Texture::createFromFile(const std::string& fullPath)
{
    // The static initialiser runs the decoder setup once, on the first load.
    static const bool imageFormatsReady = (IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG), true);
    (void)imageFormatsReady;
    SDL_Surface* surface = IMG_Load(fullPath.c_str());
    if (!surface) {
        logError("cannot read image %s: %s", fullPath.c_str(), IMG_GetError());
        return nullptr;
    }
    return createWithSurface(surface);
}

Texture::~Texture()
{
    dropUpload();
    if (surface_)
        SDL_FreeSurface(surface_);
}

Size Texture::getContentSize() const
{
    // 200 pixels at a content scale of 2 give 100 points.
    float scale = Director::getInstance()->getContentScaleFactor();
    return Size(width_ / scale, height_ / scale);
}

SDL_Texture* Texture::sdlTexture(Renderer& renderer)
{
    if (texture_ && rendererSerial_ == renderer.getSerial())
        return texture_;
    dropUpload();
    rendererSerial_ = renderer.getSerial();
    texture_ = SDL_CreateTextureFromSurface(renderer.sdl(), surface_);
    if (!texture_) {
        logError("cannot upload an image: %s", SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    return texture_;
}

void Texture::dropUpload()
{
    // SDL destroys a renderer's textures along with it, so after that the pointer may only be
    // forgotten.
    if (texture_ && Renderer::isAlive(rendererSerial_))
        SDL_DestroyTexture(texture_);
    texture_ = nullptr;
}

}  // namespace engine
