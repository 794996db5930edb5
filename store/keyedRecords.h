#pragma once

#include <functional>
#include <string>
#include <vector>

#include "store/RowMap.h"
#include "store/StoreOutcome.h"
#include "store/record/ColumnDefinition.h"
#include "store/record/Statement.h"

// The record operations of the tables kept one row per question id (results and inputs).

// The row of that id, its `columns` selected by name; an empty map when there is none.
Read<RowMap> findKeyedRecord(const std::string& table, const ColumnDefinitions& columns, int id);

// Writes the row of that id on `connection`, adding it when there is none: `values` are the
// columns after the key, in the order of `columns`. One statement with bound values; the old
// row is not read.
StoreOutcome writeKeyedRecord(DatabaseConnection& connection, const std::string& table,
                              const ColumnDefinitions& columns, int id, std::initializer_list<BoundValue> values);

// A save of the player's progress: `write` on a connection of its own.
StoreOutcome saveProgressRecords(const std::function<StoreOutcome(DatabaseConnection&)>& write);

// Deletes the row of that id.
StoreOutcome deleteKeyedRecord(const std::string& table, int id);

// Deletes every row.
StoreOutcome deleteAllKeyedRecords(const std::string& table);
