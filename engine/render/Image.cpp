#include "engine/render/Image.h"

#include "engine/core/logging.h"

#include <SDL.h>
#include <SDL_image.h>

namespace engine {

namespace {

SDL_Surface* wrap(const Image& image, std::vector<uint8_t>& pixels)
{
    return SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), image.width, image.height, 32, image.width * 4,
                                              SDL_PIXELFORMAT_RGBA32);
}

bool save(const Image& image, std::vector<uint8_t> pixels, const std::string& path, bool jpeg, int quality)
{
    if (image.isEmpty() || pixels.size() != size_t(image.width) * image.height * 4) {
        logError("cannot save an empty picture to %s", path.c_str());
        return false;
    }
    SDL_Surface* surface = wrap(image, pixels);
    if (!surface) {
        logError("cannot save %s: %s", path.c_str(), SDL_GetError());
        return false;
    }
    int result = jpeg ? IMG_SaveJPG(surface, path.c_str(), quality) : IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
    if (result != 0)
        logError("cannot save %s: %s", path.c_str(), IMG_GetError());
    return result == 0;
}

} // namespace

bool Image::savePng(const std::string& path) const
{
    return save(*this, rgba, path, false, 0);
}

bool Image::saveJpeg(const std::string& path, int quality) const
{
    std::vector<uint8_t> overBlack = rgba;
    for (size_t i = 0; i + 3 < overBlack.size(); i += 4) {
        unsigned alpha = overBlack[i + 3];
        for (size_t c = 0; c < 3; ++c)
            overBlack[i + c] = uint8_t((overBlack[i + c] * alpha + 127) / 255);
        overBlack[i + 3] = 255;
    }
    return save(*this, std::move(overBlack), path, true, quality);
}

} // namespace engine
