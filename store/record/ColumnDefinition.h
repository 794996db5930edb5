#pragma once

#include <string>
#include <vector>

// How a table's columns are described to the record layer: in column order, the key "id"
// first. Result columns are matched to these entries by position, not by name.
enum class ColumnType { Integer, Text };

enum ColumnFlag : int {
    NotNull = 1,
    PrimaryKey = 2,
};

struct ColumnDefinition {
    std::string name;
    ColumnType type = ColumnType::Integer;
    int flags = 0;
};

using ColumnDefinitions = std::vector<ColumnDefinition>;

// The key entry every table starts with.
inline ColumnDefinition keyColumn() { return {"id", ColumnType::Integer, PrimaryKey}; }
