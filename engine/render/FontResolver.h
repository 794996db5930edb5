#pragma once

#include "engine/render/FontFace.h"
#include "engine/render/SystemFonts.h"

#include <map>
#include <string>

typedef struct _TTF_Font TTF_Font;

namespace engine {

// Finds the face to draw a text in. The faces shipped in the resources' "fonts" folder come
// first, so every machine draws the same: a Latin sans with Helvetica's metrics and Noto Sans
// CJK JP and KR, each regular and bold. A Japanese or Korean text gets a CJK face even when
// the family asked for is a Latin one. The installed fonts (SystemFonts) only stand in for
// characters no shipped face has. "Helvetica", "Helvetica-Bold" and "Arial" name the Latin
// sans (bold for "-Bold"). Open fonts are kept by face and pixel size.
class FontResolver {
public:
    static FontResolver& getInstance();
    ~FontResolver();

    // The face for `family` that covers every character of `utf8Text`; when none does, the
    // shipped Latin face (or invalid, when there is no font at all).
    FontFace faceFor(const std::string& family, const std::string& utf8Text);
    // An open font of that face at `pixelSize`, or null.
    TTF_Font* openFont(const FontFace& face, int pixelSize);
    // Closes the open fonts and forgets the choices made.
    void closeAll();

private:
    bool covers(const FontFace& face, const std::u32string& characters);
    FontFace choose(const std::string& family, const std::u32string& characters);

    SystemFonts systemFonts_;
    std::map<std::pair<std::string, std::u32string>, FontFace> choices_;
    std::map<std::pair<FontFace, int>, TTF_Font*> fonts_;
};

}  // namespace engine
