#include "store/contentVersion.h"

#include <string>

#include "store/record/DatabaseConnection.h"
#include "store/record/Statement.h"

namespace {

constexpr uint32_t kFnvOffset = 2166136261u;
constexpr uint32_t kFnvPrime = 16777619u;

// FNV-1a over each row's columns, "|" between them and a line end after each row.
StoreOutcome hashRows(DatabaseConnection& database, const std::string& sql, uint32_t& hash)
{
    Statement rows(database, sql);
    const auto add = [&](const std::string& text) {
        for (unsigned char c : text)
            hash = (hash ^ c) * kFnvPrime;
    };
    while (rows.next()) {
        for (int column = 0; column < rows.columnCount(); ++column)
            add((column ? "|" : "") + rows.text(column));
        add("\n");
    }
    return rows.outcome();
}

}  // namespace

Read<int64_t> contentVersionOf(DatabaseConnection& database)
{
    uint32_t hash = kFnvOffset;
    for (const char* sql : {"SELECT id, type, question, answer FROM questions_data ORDER BY id",
                            "SELECT id, type, question_data_id FROM questions"
                            " WHERE type NOT LIKE '%\\_c' ESCAPE '\\' ORDER BY id"}) {
        const StoreOutcome hashed = hashRows(database, sql, hash);
        if (!hashed.ok())
            return hashed;
    }
    // A positive 31-bit number: 0 means no version.
    const int64_t version = hash & 0x7fffffff;
    return version == 0 ? 1 : version;
}

Read<int64_t> stampedContentVersion(DatabaseConnection& database)
{
    Statement stamp(database, "PRAGMA user_version");
    if (!stamp.next())
        return stamp.outcome().ok() ? StoreOutcome::failed(StoreFailure::Failed, "no user_version") : stamp.outcome();
    return stamp.integer(0);
}

StoreOutcome stampContentVersion(DatabaseConnection& database)
{
    const Read<int64_t> version = contentVersionOf(database);
    if (!version.ok())
        return version.outcome();
    // A pragma takes no bound value; the number is made here, not read from anywhere.
    return database.run("PRAGMA user_version = " + std::to_string(version.value()));
}
