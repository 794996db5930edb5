#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The shortest decimal text that reads back as exactly `value`.
std::string shortestDecimal(double value);
std::string shortestDecimal(float value);

// The number at the start of `text` ("-12.5e3"; no blank, no "+" first), or nothing when the
// text does not start with one or it is beyond a double.
std::optional<double> readDecimal(std::string_view text);

}  // namespace engine
