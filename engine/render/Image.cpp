/*
 * Saves pictures as PNG or JPEG. SDL_image encodes into a string through an SDL_RWops that appends
 * to it, and only a complete encoding is handed to the file utility, so a failed one leaves the
 * file at the path untouched.
 */
#include "engine/render/Image.h"

#include "engine/core/logging.h"
#include "engine/io/FileUtils.h"

#include <SDL.h>
#include <SDL_image.h>

#include <string>

namespace engine {

namespace {

// The surface borrows the pixels without copying them: the vector must outlive it and must not be
// resized meanwhile.
SDL_Surface* wrap(const Image& image, std::vector<uint8_t>& pixels)
{
    return SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), image.width, image.height, 32, image.width * 4,
                                              SDL_PIXELFORMAT_RGBA32);
}

// An output that appends what the encoder writes to `bytes`; it only ever writes at the end.
SDL_RWops* memoryOutput(std::string& bytes)
{
    SDL_RWops* output = SDL_AllocRW();
    if (!output)
        return nullptr;
    output->type = SDL_RWOPS_UNKNOWN;
    output->hidden.unknown.data1 = &bytes;
    output->size = [](SDL_RWops* self) -> Sint64 {
        return Sint64(static_cast<std::string*>(self->hidden.unknown.data1)->size());
    };
    output->seek = [](SDL_RWops* self, Sint64 offset, int whence) -> Sint64 {
        const auto end = Sint64(static_cast<std::string*>(self->hidden.unknown.data1)->size());
        // An offset of 0 from the current position or the end succeeds, which also lets the
        // encoder ask where it is.
        const Sint64 wanted = whence == RW_SEEK_SET ? offset : end + offset;
        return wanted == end ? end : SDL_SetError("an encoder output cannot seek");
    };
    output->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    output->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        static_cast<std::string*>(self->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
        return count;
    };
    // Only the SDL_RWops is freed; the string belongs to the caller and is read after closing.
    output->close = [](SDL_RWops* self) -> int {
        SDL_FreeRW(self);
        return 0;
    };
    return output;
}

bool save(const Image& image, std::vector<uint8_t> pixels, const std::string& path, bool jpeg, int quality)
{
    // The encoder reads through a bare pointer, so the size must match exactly: a 2x3 picture
    // needs 24 bytes.
    if (image.isEmpty() || pixels.size() != size_t(image.width) * image.height * 4) {
        logError("cannot save an empty picture to %s", path.c_str());
        return false;
    }
    SDL_Surface* surface = wrap(image, pixels);
    if (!surface) {
        logError("cannot save %s: %s", path.c_str(), SDL_GetError());
        return false;
    }
    std::string encoded;
    SDL_RWops* output = memoryOutput(encoded);
    // The argument 1 makes SDL_image close the output itself.
    int result = jpeg ? IMG_SaveJPG_RW(surface, output, 1, quality) : IMG_SavePNG_RW(surface, output, 1);
    SDL_FreeSurface(surface);
    if (result != 0) {
        logError("cannot save %s: %s", path.c_str(), IMG_GetError());
        return false;
    }
    // Through the file utility, so a link planted at the picture's name is replaced, not followed.
    return FileUtils::replaceFileAtomically(path, encoded);
}

}  // namespace

bool Image::savePng(const std::string& path) const { return save(*this, rgba, path, false, 0); }

bool Image::saveJpeg(const std::string& path, int quality) const
{
    std::vector<uint8_t> overBlack = rgba;
    for (size_t i = 0; i + 3 < overBlack.size(); i += 4) {
        unsigned alpha = overBlack[i + 3];
        // Adding 127 rounds to the nearest value: 201 at alpha 128 gives (25728 + 127) / 255 =
        // 101, where plain division would give 100.
        for (size_t c = 0; c < 3; ++c)
            overBlack[i + c] = uint8_t((overBlack[i + c] * alpha + 127) / 255);
        overBlack[i + 3] = 255;
    }
    return save(*this, std::move(overBlack), path, true, quality);
}

}  // namespace engine
