#include "store/record/DatabaseTable.h"

#include "store/record/sqlText.h"

DatabaseTable::DatabaseTable(DatabaseConnection& connection, std::string name, const ColumnDefinitions& columns)
    : connection_(connection), name_(std::move(name)), columns_(columns)
{
}

bool DatabaseTable::open(const std::string& condition)
{
    return execute("select * from " + name_ + (condition.empty() ? "" : " where " + condition));
}

bool DatabaseTable::execute(const std::string& sql)
{
    rows_.clear();
    const bool done = connection_.execute(
        sql, [this](int columnCount, const char* const* values) { rows_.emplace_back(columns_, columnCount, values); });
    if (!done) {
        rows_.clear();
    }
    return done;
}

const DatabaseRow* DatabaseTable::rowAt(int index) const
{
    return (index >= 0 && index < rowCount()) ? &rows_[index] : nullptr;
}

const DatabaseRow* DatabaseTable::findById(int64_t id)
{
    open("id = " + std::to_string(id));
    return rowAt(0);
}

bool DatabaseTable::deleteWhere(const std::string& condition)
{
    return execute("delete from " + name_ + " where " + condition);
}

bool DatabaseTable::add(const DatabaseRow& row)
{
    const ColumnDefinitions& columns = row.columns();
    std::string names;
    std::string values;
    for (size_t i = 0; i < columns.size(); ++i) {
        const char* separator = i == 0 ? "" : ", ";
        names += separator + columns[i].name;
        values += separator + sqlLiteral(row.values()[i], columns[i].type);
    }
    return execute("insert into " + name_ + " (" + names + ") values (" + values + ")");
}

bool DatabaseTable::update(const DatabaseRow& row)
{
    const ColumnDefinitions& columns = row.columns();
    std::string pairs;
    for (size_t i = 1; i < columns.size(); ++i) {
        pairs += (i == 1 ? "" : ", ") + columns[i].name + "=" + sqlLiteral(row.values()[i], columns[i].type);
    }
    return execute("update " + name_ + " set " + pairs + " where id = " + sqlLiteral(row.values()[0], columns[0].type));
}
