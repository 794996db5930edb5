#pragma once

#include <cstdint>
#include <string>

// The play clock as the status line and the clear dialog show it: "MM:SS", where the minutes
// simply grow past 99 ("100:05").
std::string clockText(int64_t seconds);
