#include "play/playJson.h"

#include <algorithm>
#include <stdexcept>

namespace playJson {

std::string digitText(int number) { return number > 0 ? std::to_string(number) : std::string(); }

bool isDigitText(const std::string& text) { return text.size() == 1 && text[0] >= '1' && text[0] <= '9'; }

bool isNumberValue(const picojson::value& value)
{
    if (!value.is<std::string>())
        return false;
    const std::string& text = value.get<std::string>();
    return text.empty() || isDigitText(text);
}

bool isMemoValue(const picojson::value& value)
{
    if (!value.is<picojson::array>())
        return false;
    const picojson::array& memo = value.get<picojson::array>();
    for (auto element = memo.begin(); element != memo.end(); ++element) {
        if (!element->is<std::string>() || !isDigitText(element->get<std::string>()))
            return false;
        if (std::find(memo.begin(), element, *element) != element)
            return false;
    }
    return true;
}

std::string compactText(const picojson::value& value) { return value.serialize(false); }

bool parseText(const std::string& text, picojson::value& out)
{
    picojson::value parsed;
    try {
        if (!picojson::parse(parsed, text).empty())
            return false;
    } catch (const std::overflow_error&) {
        return false;  // a number beyond a double, such as 1e400
    }
    out = std::move(parsed);
    return true;
}

std::string massKey(int mass) { return std::to_string(mass); }

int massFromKey(const std::string& key)
{
    if (key.empty() || key.size() > 2)
        return -1;
    if (key.size() == 2 && key[0] == '0')
        return -1;
    int mass = 0;
    for (char c : key) {
        if (c < '0' || c > '9')
            return -1;
        mass = mass * 10 + (c - '0');
    }
    return mass <= 80 ? mass : -1;
}

}  // namespace playJson
