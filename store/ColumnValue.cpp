#include "store/ColumnValue.h"

#include <cstdlib>

ColumnValue ColumnValue::fromText(std::string text)
{
    ColumnValue value;
    value.setText(std::move(text));
    return value;
}

int64_t ColumnValue::asInteger() const
{
    if (null_) {
        return 0;
    }
    return std::strtoll(text_.c_str(), nullptr, 10);
}

std::string ColumnValue::asTextForm() const { return null_ ? "null" : text_; }

void ColumnValue::setText(std::string text)
{
    text_ = std::move(text);
    null_ = false;
}
