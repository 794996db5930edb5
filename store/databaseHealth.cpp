#include "store/databaseHealth.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "store/gameSchema.h"
#include "store/record/DatabaseConnection.h"
#include "store/record/Statement.h"

namespace {

DatabaseHealth healthOfFailure(const StoreOutcome& outcome)
{
    return outcome.failure() == StoreFailure::Damaged ? DatabaseHealth::Damaged : DatabaseHealth::Unknown;
}

// A table definition as SQLite keeps it, without what does not change its meaning: case,
// spaces and quotes around names.
std::string plainDefinition(std::string sql)
{
    std::erase_if(sql, [](unsigned char c) { return std::isspace(c) || c == '"' || c == '`' || c == '[' || c == ']'; });
    std::transform(sql.begin(), sql.end(), sql.begin(), [](unsigned char c) { return std::tolower(c); });
    return sql;
}

// The game's tables by name, each with its definition.
const std::map<std::string, std::string>& gameDefinitions()
{
    static const std::map<std::string, std::string> definitions = [] {
        std::map<std::string, std::string> byName;
        for (const GameTable& table : gameTables()) {
            byName[table.name] = plainDefinition(createTableStatement(table));
        }
        return byName;
    }();
    return definitions;
}

// SQLite's own entries (a sequence, statistics, the index of a unique key) are no schema of
// anyone's; everything else must be one of the game's tables as the game defines it.
DatabaseHealth healthOfSchema(DatabaseConnection& database)
{
    Statement entries(database,
                      "SELECT type, name, sql FROM sqlite_master WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\'");
    size_t tables = 0;
    while (entries.next()) {
        const auto found = gameDefinitions().find(entries.text(1));
        if (entries.text(0) != "table" || found == gameDefinitions().end() ||
            plainDefinition(entries.text(2)) != found->second)
            return DatabaseHealth::Foreign;
        ++tables;
    }
    if (!entries.outcome().ok())
        return healthOfFailure(entries.outcome());
    return tables == gameDefinitions().size() ? DatabaseHealth::Sound : DatabaseHealth::Foreign;
}

}  // namespace

DatabaseHealth databaseHealth(const std::string& path)
{
    DatabaseConnection database;
    const StoreOutcome opened = database.open(path);
    if (!opened.ok())
        return healthOfFailure(opened);
    Statement check(database, "PRAGMA quick_check");
    if (!check.next())
        return healthOfFailure(check.outcome());
    if (check.text(0) != "ok")
        return DatabaseHealth::Damaged;
    return healthOfSchema(database);
}
