#pragma once

#include "engine/render/FontFace.h"

#include <string>

namespace engine {

// The fallback for characters the shipped faces lack: the installed fonts, found through
// fontconfig by family, weight, language and the characters to draw. A build without
// fontconfig (the browser) has no installed fonts and always answers "none".
class SystemFonts {
public:
    SystemFonts() = default;
    ~SystemFonts();
    SystemFonts(const SystemFonts&) = delete;
    SystemFonts& operator=(const SystemFonts&) = delete;

    // The installed face of `family` that covers every character of `text`, as near to bold
    // or regular as there is; `language` ("ja", "ko" or null) steers the choice among CJK
    // faces. Invalid when nothing is installed.
    FontFace faceCovering(const std::string& family, bool bold, const std::u32string& text, const char* language);
};

}  // namespace engine
