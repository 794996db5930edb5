#pragma once

#include <cstdarg>
#include <string>

namespace engine {

// printf into a std::string of any length.
std::string formatString(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string formatStringV(const char* format, va_list arguments);

}  // namespace engine
