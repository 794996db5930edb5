#pragma once

#include <picojson.h>

#include <string>

// One memo input applied to a mass's memo array: "" empties it, a digit not yet there is
// appended at the end, a digit already there is taken out (the rest keep their order).
picojson::array applyMemoRule(picojson::array memo, const std::string& digit);
