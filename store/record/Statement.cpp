#include "store/record/Statement.h"

#include <sqlite3.h>

#include "store/record/DatabaseConnection.h"

Statement::Statement(DatabaseConnection& connection, const std::string& sql) : connection_(connection)
{
    DatabaseConnection::tellListener(sql);
    result_ = connection.isOpen() ? sqlite3_prepare_v2(connection.handle(), sql.c_str(), -1, &statement_, nullptr)
                                  : SQLITE_MISUSE;
}

Statement::~Statement() { sqlite3_finalize(statement_); }

Statement& Statement::bind(std::initializer_list<BoundValue> values)
{
    int index = 0;
    for (const BoundValue& value : values) {
        bindValue(++index, value);
    }
    return *this;
}

void Statement::bindValue(int index, const BoundValue& value)
{
    if (const auto* number = std::get_if<int64_t>(&value)) {
        sqlite3_bind_int64(statement_, index, *number);
    } else if (const auto* text = std::get_if<std::string_view>(&value)) {
        sqlite3_bind_text64(statement_, index, text->data(), text->size(), SQLITE_STATIC, SQLITE_UTF8);
    } else {
        sqlite3_bind_null(statement_, index);
    }
}

void Statement::bindColumnOf(int index, const Statement& row, int column)
{
    sqlite3_bind_value(statement_, index, sqlite3_column_value(row.statement_, column));
}

bool Statement::next()
{
    if (!statement_) {
        return false;
    }
    result_ = sqlite3_step(statement_);
    return result_ == SQLITE_ROW;
}

StoreOutcome Statement::outcome() const
{
    if (!connection_.isOpen()) {
        return connection_.failure();
    }
    if (result_ == SQLITE_OK || result_ == SQLITE_ROW || result_ == SQLITE_DONE) {
        return StoreOutcome::done();
    }
    return connection_.failure();
}

void Statement::reset()
{
    sqlite3_reset(statement_);
    result_ = SQLITE_OK;
}

int Statement::columnCount() const { return sqlite3_column_count(statement_); }

bool Statement::isNull(int column) const { return sqlite3_column_type(statement_, column) == SQLITE_NULL; }

int64_t Statement::integer(int column) const { return sqlite3_column_int64(statement_, column); }

std::string Statement::text(int column) const
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement_, column))) : std::string();
}

std::string Statement::columnName(int column) const
{
    const char* name = sqlite3_column_name(statement_, column);
    return name ? name : "";
}

RowMap Statement::rowMap() const
{
    RowMap row;
    for (int column = 0; column < columnCount(); ++column) {
        row.emplace(columnName(column), isNull(column) ? ColumnValue() : ColumnValue::fromText(text(column)));
    }
    return row;
}
