#pragma once

#include <string>

namespace engine {

// The code points of a UTF-8 text; a malformed byte stands for itself.
std::u32string decodeUtf8(const std::string& text);
std::string encodeUtf8(const std::u32string& text);
// Chinese, Japanese and Korean characters, which need a CJK face.
bool isCjk(char32_t c);
// Korean letters: Hangul syllables and jamo.
bool isHangul(char32_t c);

}  // namespace engine
