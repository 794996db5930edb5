#include "support/savedInputs.h"

namespace {

std::string memoArray(const std::string& digits)
{
    std::string array;
    for (char digit : digits) {
        array += (array.empty() ? "\"" : ",\"") + std::string(1, digit) + "\"";
    }
    return "[" + array + "]";
}

std::string valueAt(const std::map<int, std::string>& values, int mass)
{
    const auto found = values.find(mass);
    return found == values.end() ? std::string() : found->second;
}

}  // namespace

std::string savedInputsText(const std::string& question, const std::map<int, std::string>& numbers,
                            const std::map<int, std::string>& memos)
{
    // Keyed by the mass as text, so the members come in the byte order of their keys.
    std::map<std::string, std::string> members;
    for (int mass = 0; mass < static_cast<int>(question.size()); ++mass) {
        if (question[mass] != '0') {
            continue;
        }
        members[std::to_string(mass)] =
            "{\"memo\":" + memoArray(valueAt(memos, mass)) + ",\"number\":\"" + valueAt(numbers, mass) + "\"}";
    }
    std::string text;
    for (const auto& [key, member] : members) {
        text += (text.empty() ? "{\"" : ",\"") + key + "\":" + member;
    }
    return text.empty() ? "{}" : text + "}";
}
