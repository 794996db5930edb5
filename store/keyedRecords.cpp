#include "store/keyedRecords.h"

#include "store/record/DatabaseTable.h"
#include "store/saveOutcome.h"
#include "store/withDatabase.h"

namespace {

void deleteWhere(const std::string& table, const ColumnDefinitions& columns, const std::string& condition)
{
    withDatabase(
        [&](DatabaseConnection& connection) { DatabaseTable(connection, table, columns).deleteWhere(condition); });
}

}  // namespace

RowMap findKeyedRecord(const std::string& table, const ColumnDefinitions& columns, int id)
{
    RowMap record;
    withDatabase([&](DatabaseConnection& connection) {
        DatabaseTable records(connection, table, columns);
        if (const DatabaseRow* row = records.findById(id)) {
            record = row->toRowMap();
        }
    });
    return record;
}

void saveKeyedRecord(const std::string& table, const ColumnDefinitions& columns, int id,
                     const std::function<void(DatabaseRow&)>& fill)
{
    DatabaseConnection connection;
    const bool saved = onDatabase(connection, [&] {
        DatabaseTable records(connection, table, columns);
        if (const DatabaseRow* found = records.findById(id)) {
            DatabaseRow row = *found;
            fill(row);
            return records.update(row);
        }
        DatabaseRow row = records.newRow();
        row.setInteger("id", id);
        fill(row);
        return records.add(row);
    });
    reportSave(saved, connection);
}

void deleteKeyedRecord(const std::string& table, const ColumnDefinitions& columns, int id)
{
    deleteWhere(table, columns, "id = " + std::to_string(id));
}

void deleteAllKeyedRecords(const std::string& table, const ColumnDefinitions& columns)
{
    deleteWhere(table, columns, "1");
}
