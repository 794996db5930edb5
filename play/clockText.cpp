#include "play/clockText.h"

#include <cstdio>

std::string clockText(float elapsedTime)
{
    const int minutes = static_cast<int>(elapsedTime / 60.0);
    const int seconds = static_cast<int>(elapsedTime) % 60;
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d", minutes, seconds);
    return text;
}
