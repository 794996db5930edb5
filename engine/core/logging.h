#pragma once

namespace engine {

// One line to standard error, prefixed with "engine: ".
void logError(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace engine
