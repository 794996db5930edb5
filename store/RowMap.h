#pragma once

#include <map>
#include <string>

#include "store/ColumnValue.h"

// One database row by column name, as the store reads it before filling a row struct. A missing entry,
// read through operator[], is a null value: 0 as an integer, "null" in text form.
using RowMap = std::map<std::string, ColumnValue>;
