/*
 * Turns a family name and a text into a font face, and a face with a pixel size into an open
 * SDL_ttf font. faceFor keeps its choices by family and by the distinct characters of the text; on
 * a miss, choose tries the shipped faces first and the installed ones after them, opening each
 * shipped face at a small size to ask what it covers. Fonts stay open until closeAll, so a pointer
 * from openFont must be neither closed by its user nor kept past that call.
 */
#include "engine/render/FontResolver.h"

#include "engine/app/Application.h"
#include "engine/core/logging.h"
#include "engine/io/FileUtils.h"
#include "engine/render/utf8.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <vector>

namespace engine {

namespace {

// The families the game names, as the faces with their metrics.
struct FamilyRequest {
    std::string family;
    bool bold = false;
};

// Splits "Arial-Bold" into the family "Arial" and the bold flag, then maps it to "Liberation
// Sans". The family only matters to the search of the installed fonts; the shipped faces are
// picked by weight alone.
FamilyRequest requestFor(const std::string& name)
{
    FamilyRequest request{name, false};
    const std::string boldSuffix = "-Bold";
    // The name must be longer than the suffix, so a bare "-Bold" stays a family name and is not
    // cut down to nothing.
    if (name.size() > boldSuffix.size() &&
        name.compare(name.size() - boldSuffix.size(), boldSuffix.size(), boldSuffix) == 0) {
        request.family = name.substr(0, name.size() - boldSuffix.size());
        request.bold = true;
    }
    if (request.family == "Helvetica" || request.family == "Arial" || request.family == "Helvetica Neue" ||
        request.family.empty())
        request.family = "Liberation Sans";
    return request;
}

// Kana says Japanese and Hangul says Korean; ideographs alone follow the device language.
const char* languageOf(const std::u32string& text)
{
    bool ideographs = false;
    // The first kana or Hangul character decides at once; ideographs are only noted, since a later
    // character may still settle the language.
    for (char32_t c : text) {
        if (c >= 0x3040 && c <= 0x30FF)
            return "ja";
        if (isHangul(c))
            return "ko";
        ideographs = ideographs || isCjk(c);
    }
    // Null means no preference, which leaves the Japanese face ahead of the Korean one in
    // shippedFaces.
    if (!ideographs)
        return nullptr;
    return Application::getCurrentLanguageCode() == "ko" ? "ko" : "ja";
}

// The shipped faces of one weight in the order they are tried: Latin, then the CJK face of
// the text's language before the other one.
std::vector<FontFace> shippedFaces(bool bold, const char* language)
{
    const std::string weight = bold ? "Bold" : "Regular";
    std::vector<std::string> names = {"fonts/NumberPlaceSans-" + weight + ".ttf",
                                      "fonts/NotoSansCJKjp-" + weight + ".otf",
                                      "fonts/NotoSansCJKkr-" + weight + ".otf"};
    if (language && std::string(language) == "ko")
        std::swap(names[1], names[2]);
    std::vector<FontFace> faces;
    for (const std::string& name : names) {
        // A face whose file is not found is left out, so the list can be shorter than three or
        // empty.
        std::string path = FileUtils::getInstance().fullPathForFilename(name);
        if (!path.empty())
            faces.push_back(FontFace{path, 0});
    }
    return faces;
}

// The characters to cover, each once, in a stable order for the cache; spaces need no glyph.
std::u32string charactersOf(const std::string& utf8Text)
{
    // "banana" gives "abn", so texts made of the same characters share one cached choice. Control
    // characters such as line breaks are dropped along with the spaces.
    std::u32string characters;
    for (char32_t c : decodeUtf8(utf8Text))
        if (c > ' ' && characters.find(c) == std::u32string::npos)
            characters += c;
    std::sort(characters.begin(), characters.end());
    return characters;
}

// The size coverage is asked at; glyph coverage does not depend on it.
const int probeSize = 16;

}  // namespace

FontResolver& FontResolver::getInstance()
{
    static FontResolver resolver;
    return resolver;
}

FontResolver::~FontResolver()
{
    // The fonts have to be closed while SDL_ttf is still running, so this comes before TTF_Quit.
    closeAll();
    if (TTF_WasInit())
        TTF_Quit();
}

bool FontResolver::covers(const FontFace& face, const std::u32string& characters)
{
    TTF_Font* font = openFont(face, probeSize);
    if (!font)
        return false;
    // With no characters to cover this is true, so an empty text gets the first shipped face that
    // opens.
    return std::all_of(characters.begin(), characters.end(),
                       [font](char32_t c) { return TTF_GlyphIsProvided32(font, Uint32(c)) != 0; });
}

FontFace FontResolver::choose(const std::string& family, const std::u32string& characters)
{
    FamilyRequest request = requestFor(family);
    const char* language = languageOf(characters);
    std::vector<FontFace> shipped = shippedFaces(request.bold, language);
    for (const FontFace& face : shipped)
        if (covers(face, characters))
            return face;
    FontFace installed = systemFonts_.faceCovering(request.family, request.bold, characters, language);
    if (installed.isValid())
        return installed;
    // No face covers everything here, so some characters will lack a glyph, but the rest can still
    // be drawn.
    if (!shipped.empty())
        return shipped.front();
    logError("no font found for \"%s\"", family.c_str());
    return {};
}

FontFace FontResolver::faceFor(const std::string& family, const std::string& utf8Text)
{
    auto key = std::make_pair(family, charactersOf(utf8Text));
    auto found = choices_.find(key);
    if (found != choices_.end())
        return found->second;
    FontFace face = choose(family, key.second);
    // An invalid face is remembered too, so a failed search is not repeated for the same key until
    // closeAll.
    choices_.emplace(std::move(key), face);
    return face;
}

TTF_Font* FontResolver::openFont(const FontFace& face, int pixelSize)
{
    if (!face.isValid() || pixelSize <= 0)
        return nullptr;
    // SDL_ttf is started by the first font asked for, not when the resolver is built.
    if (!TTF_WasInit() && TTF_Init() != 0) {
        logError("cannot start the font renderer: %s", TTF_GetError());
        return nullptr;
    }
    auto key = std::make_pair(face, pixelSize);
    auto found = fonts_.find(key);
    if (found != fonts_.end())
        return found->second;
    TTF_Font* font = TTF_OpenFontIndex(face.file.c_str(), pixelSize, face.index);
    if (!font)
        logError("cannot open font %s: %s", face.file.c_str(), TTF_GetError());
    // A font that failed to open is stored as null: the error is logged once per face and size,
    // and the file is not tried again before closeAll.
    fonts_.emplace(key, font);
    return font;
}

void FontResolver::closeAll()
{
    for (auto& [key, font] : fonts_)
        if (font)
            TTF_CloseFont(font);
    fonts_.clear();
    // The next session may read its resources from elsewhere.
    choices_.clear();
}

}  // namespace engine
