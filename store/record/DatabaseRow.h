#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "store/ColumnValue.h"
#include "store/RowMap.h"
#include "store/record/ColumnDefinition.h"

// One row of a table object: a value for every entry of the table's column list, in order.
// The column list must outlive the row (the tables' lists live for the whole process).
class DatabaseRow {
public:
    explicit DatabaseRow(const ColumnDefinitions& columns);
    // From a result row: column i goes to entry i; columns beyond the list are dropped and
    // entries beyond the result stay null.
    DatabaseRow(const ColumnDefinitions& columns, int columnCount, const char* const* values);

    const ColumnDefinitions& columns() const { return *columns_; }
    const std::vector<ColumnValue>& values() const { return values_; }

    // The first entry of that name; a null value when the list has none.
    const ColumnValue& value(const std::string& name) const;
    void setInteger(const std::string& name, int64_t value);
    void setText(const std::string& name, std::string text);

    // Every entry under its name (the first of a repeated name wins).
    RowMap toRowMap() const;

    // The text forms of all values, in column order, joined by "|".
    std::string text() const;
    // Writes the row text as a debug line to standard output.
    void trace() const;

private:
    int indexOf(const std::string& name) const;
    ColumnValue& valueToSet(const std::string& name);

    const ColumnDefinitions* columns_;
    std::vector<ColumnValue> values_;
};
