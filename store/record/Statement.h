#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "store/RowMap.h"
#include "store/StoreOutcome.h"

class DatabaseConnection;
struct sqlite3_stmt;

// A value bound to a statement's "?": a number, a text (not copied: it must outlive the
// statement's steps) or null. Values never become SQL text.
using BoundValue = std::variant<std::nullptr_t, int64_t, std::string_view>;

// One prepared statement on a connection, finalized when it goes. A statement that could not be
// prepared steps to its failure at once.
class Statement {
public:
    Statement(DatabaseConnection& connection, const std::string& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Binds the values to the parameters 1, 2, ... in order.
    Statement& bind(std::initializer_list<BoundValue> values);
    void bindValue(int index, const BoundValue& value);
    // Binds column `column` of `row`'s current row to parameter `index`, as it is stored.
    void bindColumnOf(int index, const Statement& row, int column);

    // Steps to the next row: true while there is one; false at the end or on a failure.
    bool next();
    // How the steps so far ended: done, or why they failed (also when preparing failed).
    StoreOutcome outcome() const;
    // Back to before the first step, the bound values kept, so it can run again.
    void reset();

    // The current row's columns.
    int columnCount() const;
    std::string columnName(int column) const;
    bool isNull(int column) const;
    int64_t integer(int column) const;
    std::string text(int column) const;
    // Every column under its name; a later column of a repeated name is left out.
    RowMap rowMap() const;

private:
    DatabaseConnection& connection_;
    sqlite3_stmt* statement_ = nullptr;
    int result_ = 0;  // SQLite's code of the last prepare or step
};
