/*
 * Converts numbers to the shortest decimal text that reads back as the same value, and text to a
 * double. Chaining the two turns the float 0.1f into the double nearest 0.1, without the float's
 * error. The two builds use different library calls behind the same functions.
 */
#include "engine/core/decimalText.h"

#include <charconv>

#if defined(__EMSCRIPTEN__)
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#endif

namespace engine {

#if !defined(__EMSCRIPTEN__)

namespace {

template <class Number>
std::string shortest(Number value)
{
    char text[32];
    auto [end, error] = std::to_chars(text, text + sizeof text, value);
    return error == std::errc() ? std::string(text, end) : "0";
}

}  // namespace

std::string shortestDecimal(double value) { return shortest(value); }

std::string shortestDecimal(float value) { return shortest(value); }

std::optional<double> readDecimal(std::string_view text)
{
    double value = 0;
    // Parsing stops at the first character that doesn't fit, so "1.5s" gives 1.5.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc())
        return std::nullopt;
    return value;
}

#else

// The browser build's C++ library has no floating-point to_chars or from_chars.

namespace {

template <class Number>
std::string shortest(Number value, int mostDigits, Number (*read)(const char*, char**))
{
    char text[40];
    // Tries more digits until the text reads back equal: 0.1f stops at one digit. NaN never
    // compares equal and runs to the limit.
    for (int digits = 1; digits <= mostDigits; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, double(value));
        if (read(text, nullptr) == value)
            break;
    }
    return text;
}

}  // namespace

// 17 digits are enough to restore any finite double, and 9 any finite float.
std::string shortestDecimal(double value) { return shortest<double>(value, 17, std::strtod); }

std::string shortestDecimal(float value) { return shortest<float>(value, 9, std::strtof); }

std::optional<double> readDecimal(std::string_view text)
{
    // As from_chars: a plain decimal or exponent form only.
    std::string copy(text);
    std::size_t start = !copy.empty() && copy[0] == '-' ? 1 : 0;
    // Turns away leading spaces, a plus sign and words such as "inf", which strtod would accept.
    if (start >= copy.size() || !(std::isdigit(static_cast<unsigned char>(copy[start])) || copy[start] == '.'))
        return std::nullopt;
    // Stops strtod from reading hexadecimal: "0x1A" is cut to "0".
    if (copy.find_first_of("xX", start) == start + 1)
        copy.resize(start + 1);
    errno = 0;
    char* end = nullptr;
    double value = std::strtod(copy.c_str(), &end);
    if (end == copy.c_str() || errno == ERANGE)
        return std::nullopt;
    return value;
}

#endif

}  // namespace engine
