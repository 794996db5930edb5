/*
 * Converts between UTF-8 bytes and code points, and sorts code points into script ranges. Decoding
 * never fails: a byte that does not begin a complete sequence becomes a code point of the same
 * value. The range tests overlap on purpose, as Hangul also counts as CJK, and line breaking uses
 * both to tell Korean from Chinese and Japanese.
 */
#include "engine/render/utf8.h"

namespace engine {

std::u32string decodeUtf8(const std::string& text)
{
    std::u32string result;
    for (size_t i = 0; i < text.size();) {
        auto lead = static_cast<unsigned char>(text[i]);
        // The high bits of the lead byte give the sequence length; 0 marks a stray continuation
        // byte or an impossible lead.
        int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        char32_t c = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
        // A sequence cut off by the end of the text is malformed, and this check also keeps the
        // loop below within the string.
        bool wellFormed = length > 0 && i + length <= text.size();
        for (int k = 1; wellFormed && k < length; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            wellFormed = (next & 0xC0) == 0x80;
            // Each continuation byte adds six bits: E3 81 82 starts as 0x3, becomes 0xC1, then
            // 0x3042.
            c = (c << 6) | (next & 0x3F);
        }
        if (!wellFormed) {
            // Only the one byte is consumed, so a valid character right after it is still decoded.
            result += char32_t(lead);
            ++i;
            continue;
        }
        result += c;
        i += size_t(length);
    }
    return result;
}

std::string encodeUtf8(const std::u32string& text)
{
    std::string result;
    for (char32_t c : text) {
        if (c < 0x80) {
            result += char(c);
        } else if (c < 0x800) {
            // U+00E9 becomes C3 A9: the top bits 0x3 go in the lead byte, the low six bits 0x29 in
            // the next.
            result += char(0xC0 | (c >> 6));
            result += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            result += char(0xE0 | (c >> 12));
            result += char(0x80 | ((c >> 6) & 0x3F));
            result += char(0x80 | (c & 0x3F));
        } else {
            result += char(0xF0 | (c >> 18));
            result += char(0x80 | ((c >> 12) & 0x3F));
            result += char(0x80 | ((c >> 6) & 0x3F));
            result += char(0x80 | (c & 0x3F));
        }
    }
    return result;
}

bool isCjk(char32_t c)
{
    return (c >= 0x1100 && c <= 0x11FF) ||  // Hangul Jamo
           (c >= 0x2E80 && c <= 0x9FFF) ||  // CJK radicals, punctuation, kana, ideographs
           (c >= 0xAC00 && c <= 0xD7AF) ||  // Hangul syllables
           (c >= 0xF900 && c <= 0xFAFF) ||  // compatibility ideographs
           (c >= 0xFF00 && c <= 0xFFEF) ||  // full-width forms
           (c >= 0x20000 && c <= 0x2FFFF);  // rare ideographs
}

bool isHangul(char32_t c)
{
    // The middle range, compatibility jamo, lies inside the wide CJK block of isCjk, so it has to
    // be named here to count as Korean.
    return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F) || (c >= 0xAC00 && c <= 0xD7AF);
}

}  // namespace engine
