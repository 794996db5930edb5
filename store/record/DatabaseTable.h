#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "store/record/ColumnDefinition.h"
#include "store/record/DatabaseConnection.h"
#include "store/record/DatabaseRow.h"

// A table on a connection, described by its column list; holds the rows of its last
// statement. Every statement discards the rows held before, so a row pointer is good only
// until the next call. Failed statements leave no rows; their outcome is returned as a bool.
class DatabaseTable {
public:
    DatabaseTable(DatabaseConnection& connection, std::string name, const ColumnDefinitions& columns);

    const std::string& name() const { return name_; }

    // "select * from NAME where CONDITION" (no where part for an empty condition).
    bool open(const std::string& condition);
    // Runs the SQL text as it is and holds the rows it yields.
    bool execute(const std::string& sql);

    int rowCount() const { return static_cast<int>(rows_.size()); }
    const DatabaseRow* rowAt(int index) const;

    // "select * from NAME where id = ID"; the first row, or null.
    const DatabaseRow* findById(int64_t id);

    // "delete from NAME where CONDITION".
    bool deleteWhere(const std::string& condition);
    // "insert into NAME (columns...) values (values...)", over the row's own column list.
    bool add(const DatabaseRow& row);
    // "update NAME set column=value, ... where id = KEY" for every column but the key.
    bool update(const DatabaseRow& row);

    // A row with every column null.
    DatabaseRow newRow() const { return DatabaseRow(columns_); }

private:
    DatabaseConnection& connection_;
    std::string name_;
    const ColumnDefinitions& columns_;
    std::vector<DatabaseRow> rows_;
};
