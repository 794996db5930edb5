#include "engine/render/FontResolver.h"

#include "engine/app/Application.h"
#include "engine/core/logging.h"
#include "engine/render/utf8.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>

namespace engine {

namespace {

// The families the game names, as the installed faces with their metrics.
struct FamilyRequest {
    std::string family;
    bool bold = false;
};

FamilyRequest requestFor(const std::string& name)
{
    FamilyRequest request{name, false};
    const std::string boldSuffix = "-Bold";
    if (name.size() > boldSuffix.size() && name.compare(name.size() - boldSuffix.size(), boldSuffix.size(), boldSuffix) == 0) {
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
    for (char32_t c : text) {
        if (c >= 0x3040 && c <= 0x30FF)
            return "ja";
        if (isHangul(c))
            return "ko";
        ideographs = ideographs || isCjk(c);
    }
    if (!ideographs)
        return nullptr;
    return Application::getCurrentLanguageCode() == "ko" ? "ko" : "ja";
}

FcPattern* patternFor(const FamilyRequest& request)
{
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(request.family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, request.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    return pattern;
}

FontFace faceOf(FcPattern* match)
{
    FontFace face;
    FcChar8* file = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
        face.file = reinterpret_cast<const char*>(file);
    FcPatternGetInteger(match, FC_INDEX, 0, &face.index);
    return face;
}

FcPattern* bestMatch(FcPattern* pattern)
{
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    return FcFontMatch(nullptr, pattern, &result);
}

} // namespace

FontResolver& FontResolver::getInstance()
{
    static FontResolver resolver;
    return resolver;
}

FontResolver::~FontResolver()
{
    closeAll();
    for (auto& [name, candidate] : families_)
        if (candidate.charset)
            FcCharSetDestroy(candidate.charset);
    // The process is ending: let fontconfig free its configuration too (leak checks see it).
    FcFini();
    if (TTF_WasInit())
        TTF_Quit();
}

const FontResolver::Candidate& FontResolver::familyFace(const std::string& family)
{
    auto found = families_.find(family);
    if (found != families_.end())
        return found->second;
    Candidate candidate;
    FcPattern* pattern = patternFor(requestFor(family));
    if (FcPattern* match = bestMatch(pattern)) {
        candidate.face = faceOf(match);
        FcCharSet* charset = nullptr;
        if (FcPatternGetCharSet(match, FC_CHARSET, 0, &charset) == FcResultMatch && charset)
            candidate.charset = FcCharSetCopy(charset);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    if (!candidate.face.isValid())
        logError("no font found for \"%s\"", family.c_str());
    return families_.emplace(family, candidate).first->second;
}

FontFace FontResolver::faceCovering(const std::string& family, const std::u32string& missing)
{
    auto key = std::make_pair(family, missing);
    auto found = coverings_.find(key);
    if (found != coverings_.end())
        return found->second;
    FcPattern* pattern = patternFor(requestFor(family));
    FcCharSet* charset = FcCharSetCreate();
    for (char32_t c : missing)
        FcCharSetAddChar(charset, c);
    FcPatternAddCharSet(pattern, FC_CHARSET, charset);
    if (const char* language = languageOf(missing))
        FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(language));
    FontFace face;
    if (FcPattern* match = bestMatch(pattern)) {
        face = faceOf(match);
        FcPatternDestroy(match);
    }
    FcCharSetDestroy(charset);
    FcPatternDestroy(pattern);
    if (!face.isValid())
        face = familyFace(family).face;
    coverings_.emplace(key, face);
    return face;
}

FontFace FontResolver::faceFor(const std::string& family, const std::string& utf8Text)
{
    const Candidate& base = familyFace(family);
    // Characters the family's own face lacks, each once, in a stable order for the cache.
    std::u32string missing;
    for (char32_t c : decodeUtf8(utf8Text)) {
        if (c <= ' ' || (base.charset && FcCharSetHasChar(base.charset, c)))
            continue;
        if (missing.find(c) == std::u32string::npos)
            missing += c;
    }
    if (missing.empty() || !base.charset)
        return base.face;
    std::sort(missing.begin(), missing.end());
    return faceCovering(family, missing);
}

TTF_Font* FontResolver::openFont(const FontFace& face, int pixelSize)
{
    if (!face.isValid() || pixelSize <= 0)
        return nullptr;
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
    fonts_.emplace(key, font);
    return font;
}

void FontResolver::closeAll()
{
    for (auto& [key, font] : fonts_)
        if (font)
            TTF_CloseFont(font);
    fonts_.clear();
}

} // namespace engine
