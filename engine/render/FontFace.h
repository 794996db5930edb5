#pragma once

#include <string>
#include <tuple>

namespace engine {

// One face of a font file (collections such as the CJK fonts hold several).
struct FontFace {
    std::string file;
    int index = 0;
    bool isValid() const { return !file.empty(); }
    bool operator<(const FontFace& other) const { return std::tie(file, index) < std::tie(other.file, other.index); }
};

}  // namespace engine
