#include "store/DatabaseExtra.h"

#include <filesystem>
#include <iostream>
#include <string_view>

#include "engine/io/FileUtils.h"
#include "store/record/DatabaseTable.h"
#include "store/withDatabase.h"

namespace {

const char* const databaseName = "gamedata.db";

// A log or journal left beside a database that is gone belongs to nothing; beside the new
// copy SQLite would replay it into the shipped puzzles.
void removeLeftoversOf(const std::string& path)
{
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        std::error_code ignored;
        std::filesystem::remove(path + suffix, ignored);
    }
}

// Looked at where it is: the file utility would look for a relative path among the shipped
// files. Whatever cannot be looked at is taken as the player's, never copied over.
bool databaseIsPresent(const std::string& path)
{
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::symlink_status(path, error);
    return error ? status.type() != std::filesystem::file_type::not_found
                 : std::filesystem::exists(status);
}

}  // namespace

void DatabaseExtra::copyDB()
{
    engine::FileUtils& files = engine::FileUtils::getInstance();
    const std::string path = getDbPath();
    if (databaseIsPresent(path)) {
        return;
    }
    const std::string asset = files.fullPathForFilename(databaseName);
    const std::vector<unsigned char> content = asset.empty()
        ? std::vector<unsigned char>() : files.getDataFromFile(asset);
    if (content.empty()) {
        // Nothing is written, so the next start tries again.
        std::cerr << "store: the shipped " << databaseName << " cannot be read\n";
        return;
    }
    removeLeftoversOf(path);
    const std::string_view bytes(reinterpret_cast<const char*>(content.data()), content.size());
    if (!engine::FileUtils::replaceFileAtomically(path, bytes)) {
        std::cerr << "store: cannot write " << path << '\n';
    }
}

void DatabaseExtra::foldLog()
{
    withDatabase([](DatabaseConnection& connection) { connection.foldLogIntoFile(); });
}

std::string DatabaseExtra::getDbPath()
{
    return engine::FileUtils::getInstance().getWritablePath() + databaseName;
}

const DatabaseRow* DatabaseExtra::getRecordBy(DatabaseTable& table, const std::string& column,
    const std::string& value)
{
    table.open(column + " = " + value);
    return table.rowAt(0);
}
