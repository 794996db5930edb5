#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Pixels in memory: RGBA, 8 bits a channel, rows top to bottom; colours are not multiplied
// by their alpha.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    bool isEmpty() const { return width <= 0 || height <= 0; }
    bool savePng(const std::string& path) const;
    // JPEG has no alpha: pixels are written over black, as the screen would show them.
    bool saveJpeg(const std::string& path, int quality = 90) const;
};

}  // namespace engine
