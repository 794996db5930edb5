#pragma once

#include <functional>
#include <string>

#include "store/RowMap.h"
#include "store/record/ColumnDefinition.h"
#include "store/record/DatabaseRow.h"

// The record operations of the tables kept one row per question id (results and inputs).

// The row of that id under every column name, or an empty map.
RowMap findKeyedRecord(const std::string& table, const ColumnDefinitions& columns, int id);

// Updates the row of that id, or adds it when there is none; fill sets the non-key columns.
// The save observer (store/saveOutcome.h) hears how it ended.
void saveKeyedRecord(const std::string& table, const ColumnDefinitions& columns, int id,
                     const std::function<void(DatabaseRow&)>& fill);

// Deletes the row of that id ("id = ID").
void deleteKeyedRecord(const std::string& table, const ColumnDefinitions& columns, int id);

// Deletes every row (the condition "1").
void deleteAllKeyedRecords(const std::string& table, const ColumnDefinitions& columns);
