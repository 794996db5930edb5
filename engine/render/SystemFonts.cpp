/*
 * Asks fontconfig for an installed font file that suits a family, weight, language and text; built
 * without fontconfig, the same call answers with a default FontFace, so callers need no switch of
 * their own.
 */
#include "engine/render/SystemFonts.h"

#if NP_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace engine {

#if NP_HAVE_FONTCONFIG

SystemFonts::~SystemFonts()
{
    // The process is ending: let fontconfig free its configuration too (leak checks see it).
    FcFini();
}

FontFace SystemFonts::faceCovering(const std::string& family, bool bold, const std::u32string& text,
                                   const char* language)
{
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcCharSet* charset = FcCharSetCreate();
    for (char32_t c : text)
        FcCharSetAddChar(charset, c);
    FcPatternAddCharSet(pattern, FC_CHARSET, charset);
    if (language)
        FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(language));
    // FcFontMatch() expects both substitutions first: the configuration's rules, then defaults for
    // what the pattern still leaves open. It returns the closest font, with the characters as one
    // of the things it weighs.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);

    FontFace face;
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
        // `file` will point into the match, so it is read before FcPatternDestroy(match).
        FcChar8* file = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
            face.file = reinterpret_cast<const char*>(file);
        // A collection file holds several faces; the index tells which one matched.
        FcPatternGetInteger(match, FC_INDEX, 0, &face.index);
        FcPatternDestroy(match);
    }
    FcCharSetDestroy(charset);
    FcPatternDestroy(pattern);
    return face;
}

#else

SystemFonts::~SystemFonts() = default;

FontFace SystemFonts::faceCovering(const std::string&, bool, const std::u32string&, const char*) { return {}; }

#endif

}  // namespace engine
