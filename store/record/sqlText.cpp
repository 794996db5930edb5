#include "store/record/sqlText.h"

#include <algorithm>
#include <cctype>

namespace {

bool isPlainInteger(const std::string& text)
{
    const size_t digitsFrom = (!text.empty() && text[0] == '-') ? 1 : 0;
    return text.size() > digitsFrom &&
           std::all_of(text.begin() + digitsFrom, text.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

}  // namespace

std::string sqlQuoted(const std::string& text)
{
    std::string quoted = "'";
    for (char c : text) {
        quoted += c;
        if (c == '\'') {
            quoted += '\'';
        }
    }
    return quoted + "'";
}

std::string sqlLiteral(const ColumnValue& value, ColumnType type)
{
    if (value.isNull()) {
        return "null";
    }
    if (type == ColumnType::Integer && isPlainInteger(value.asText())) {
        return value.asText();
    }
    return sqlQuoted(value.asText());
}
