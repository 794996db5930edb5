#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

// Breaks text into lines no wider than `maxWidth` (0: no limit). Lines break at "\n", else
// after spaces; a word wider than the line breaks between characters, and Japanese and Chinese
// text may break between any two characters (Korean breaks at its spaces). `measure` gives the width of a UTF-8 string.
std::vector<std::string> breakLines(const std::string& utf8Text, float maxWidth,
                                    const std::function<float(const std::string&)>& measure);

}  // namespace engine
