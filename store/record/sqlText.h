#pragma once

#include <string>

#include "store/ColumnValue.h"
#include "store/record/ColumnDefinition.h"

// The only ways values become SQL text: quoted text, or a checked decimal integer.

// Between single quotes, every single quote inside doubled.
std::string sqlQuoted(const std::string& text);

// The value as it goes into an insert or update: null, a quoted text, or a decimal integer.
// An integer column holding anything but a plain integer is quoted, so no row text is ever
// pasted into a statement as SQL.
std::string sqlLiteral(const ColumnValue& value, ColumnType type);
