/*
 * Formats seconds as zero-padded minutes and seconds, so 65 gives "01:05".
 */
#include "play/rules/clockText.h"

#include <cinttypes>
#include <cstdio>

std::string clockText(int64_t seconds)
{
    char text[32];
    std::snprintf(text, sizeof text, "%02" PRId64 ":%02" PRId64, seconds / 60, seconds % 60);
    return text;
}
