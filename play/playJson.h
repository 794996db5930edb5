#pragma once

#include <picojson.h>

#include <string>

// The JSON texts of the play state: compact, keys in byte order (picojson's ordered maps),
// integral numbers without a decimal point.
namespace playJson {

// "1".."9" for 1..9, "" for 0 (an erase).
std::string digitText(int number);

// True for the one-character texts "1".."9".
bool isDigitText(const std::string& text);

// True for a JSON string that is "" or a digit text.
bool isNumberValue(const picojson::value& value);

// True for a JSON array of digit texts without repeats: a memo the board can show as it is.
bool isMemoValue(const picojson::value& value);

std::string compactText(const picojson::value& value);

// Parses `text`; false (and `out` untouched) when it is no JSON.
bool parseText(const std::string& text, picojson::value& out);

// A mass index written in decimal, as the inputs' keys and the history's "selectMass" hold it.
std::string massKey(int mass);

// The mass index of a key, or -1 when the text is no index 0..80 written without leading zeros.
int massFromKey(const std::string& key);

}  // namespace playJson
