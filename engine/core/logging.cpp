#include "engine/core/logging.h"

#include <cstdarg>
#include <cstdio>

namespace engine {

void logError(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    std::fputs("engine: ", stderr);
    std::vfprintf(stderr, format, arguments);
    std::fputc('\n', stderr);
    va_end(arguments);
}

}  // namespace engine
