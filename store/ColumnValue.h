#pragma once

#include <cstdint>
#include <string>

// One column value of a database row: the text SQLite delivered (or the store set) and a
// null flag. Integers are kept as their decimal text, as SQLite hands them over.
class ColumnValue {
public:
    ColumnValue() = default;  // null
    static ColumnValue fromText(std::string text);

    bool isNull() const { return null_; }

    // The number at the start of the text ("%lld"); 0 when null or not a number.
    int64_t asInteger() const;
    // The text; empty when null.
    const std::string& asText() const { return text_; }
    // The text, or the word "null" when null.
    std::string asTextForm() const;

    void setText(std::string text);

private:
    std::string text_;
    bool null_ = true;
};
