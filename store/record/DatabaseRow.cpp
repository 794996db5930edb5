#include "store/record/DatabaseRow.h"

#include <iostream>
#include <stdexcept>

DatabaseRow::DatabaseRow(const ColumnDefinitions& columns) : columns_(&columns), values_(columns.size()) {}

DatabaseRow::DatabaseRow(const ColumnDefinitions& columns, int columnCount, const char* const* values)
    : DatabaseRow(columns)
{
    for (size_t i = 0; i < values_.size() && i < static_cast<size_t>(columnCount); ++i) {
        if (values[i]) {
            values_[i].setText(values[i]);
        }
    }
}

int DatabaseRow::indexOf(const std::string& name) const
{
    for (size_t i = 0; i < columns_->size(); ++i) {
        if ((*columns_)[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

const ColumnValue& DatabaseRow::value(const std::string& name) const
{
    static const ColumnValue null;
    const int index = indexOf(name);
    return index < 0 ? null : values_[index];
}

ColumnValue& DatabaseRow::valueToSet(const std::string& name)
{
    const int index = indexOf(name);
    if (index < 0) {
        throw std::invalid_argument("no column " + name);
    }
    return values_[index];
}

void DatabaseRow::setInteger(const std::string& name, int64_t value) { valueToSet(name).setInteger(value); }

void DatabaseRow::setText(const std::string& name, std::string text) { valueToSet(name).setText(std::move(text)); }

RowMap DatabaseRow::toRowMap() const
{
    RowMap map;
    for (size_t i = 0; i < values_.size(); ++i) {
        map.emplace((*columns_)[i].name, values_[i]);
    }
    return map;
}

std::string DatabaseRow::text() const
{
    std::string text;
    for (size_t i = 0; i < values_.size(); ++i) {
        text += (i == 0 ? "" : "|") + values_[i].asTextForm();
    }
    return text;
}

void DatabaseRow::trace() const { std::cout << text() << "\r\n"; }
