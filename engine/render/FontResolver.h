#pragma once

#include <map>
#include <string>
#include <tuple>

typedef struct _TTF_Font TTF_Font;
typedef struct _FcCharSet FcCharSet;

namespace engine {

// One face of a font file (collections such as the CJK fonts hold several).
struct FontFace {
    std::string file;
    int index = 0;
    bool isValid() const { return !file.empty(); }
    bool operator<(const FontFace& other) const { return std::tie(file, index) < std::tie(other.file, other.index); }
};

// Finds font faces through fontconfig by family name and by the characters to draw, so a
// Japanese or Korean text gets a CJK face even when the family asked for is a Latin one.
// "Helvetica", "Helvetica-Bold" and "Arial" resolve to Liberation Sans (bold for "-Bold").
// Open fonts are kept by face and pixel size.
class FontResolver {
public:
    static FontResolver& getInstance();
    ~FontResolver();

    // The face for `family` that covers every character of `utf8Text`; invalid when
    // fontconfig knows no font at all.
    FontFace faceFor(const std::string& family, const std::string& utf8Text);
    // An open font of that face at `pixelSize`, or null.
    TTF_Font* openFont(const FontFace& face, int pixelSize);
    void closeAll();

private:
    struct Candidate {
        FontFace face;
        FcCharSet* charset = nullptr;
    };
    const Candidate& familyFace(const std::string& family);
    FontFace faceCovering(const std::string& family, const std::u32string& missing);

    std::map<std::string, Candidate> families_;
    std::map<std::pair<std::string, std::u32string>, FontFace> coverings_;
    std::map<std::pair<FontFace, int>, TTF_Font*> fonts_;
};

} // namespace engine
