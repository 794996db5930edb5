#include "store/keyedRecords.h"

#include "store/gameSchema.h"
#include "store/withDatabase.h"

namespace {

// "INSERT INTO t (id, a, b) VALUES (?, ?, ?) ON CONFLICT (id) DO UPDATE SET a = excluded.a, ...".
std::string upsertStatement(const std::string& table, const ColumnDefinitions& columns)
{
    std::string updates;
    for (size_t i = 1; i < columns.size(); ++i) {
        const std::string& name = columns[i].name;
        updates += (i == 1 ? "" : ", ") + name + " = excluded." + name;
    }
    return "INSERT INTO " + table + " (" + columnNamesText(columns) + ") VALUES (" + placeholdersText(columns.size()) +
           ") ON CONFLICT (" + columns[0].name + ") DO UPDATE SET " + updates;
}

}  // namespace

Read<RowMap> findKeyedRecord(const std::string& table, const ColumnDefinitions& columns, int id)
{
    return withDatabase([&](DatabaseConnection& connection) -> Read<RowMap> {
        Statement select(connection, "SELECT " + columnNamesText(columns) + " FROM " + table + " WHERE id = ?");
        select.bind({int64_t{id}});
        RowMap record;
        if (select.next()) {
            record = select.rowMap();
        }
        if (!select.outcome().ok()) {
            return select.outcome();
        }
        return record;
    });
}

StoreOutcome writeKeyedRecord(DatabaseConnection& connection, const std::string& table,
                              const ColumnDefinitions& columns, int id, std::initializer_list<BoundValue> values)
{
    Statement upsert(connection, upsertStatement(table, columns));
    upsert.bindValue(1, int64_t{id});
    int index = 1;
    for (const BoundValue& value : values) {
        upsert.bindValue(++index, value);
    }
    upsert.next();
    return upsert.outcome();
}

StoreOutcome saveProgressRecords(const std::function<StoreOutcome(DatabaseConnection&)>& write)
{
    return withDatabase(write);
}

StoreOutcome deleteKeyedRecord(const std::string& table, int id)
{
    return withDatabase([&](DatabaseConnection& connection) {
        Statement remove(connection, "DELETE FROM " + table + " WHERE id = ?");
        remove.bind({int64_t{id}});
        remove.next();
        return remove.outcome();
    });
}

StoreOutcome deleteAllKeyedRecords(const std::string& table)
{
    return withDatabase([&](DatabaseConnection& connection) { return connection.run("DELETE FROM " + table); });
}
