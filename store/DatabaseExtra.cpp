#include "store/DatabaseExtra.h"

#include <filesystem>
#include <iostream>
#include <string_view>

#include "engine/io/FileUtils.h"
#include "store/record/DatabaseTable.h"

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

}  // namespace

void DatabaseExtra::copyDB()
{
    engine::FileUtils& files = engine::FileUtils::getInstance();
    const std::string path = getDbPath();
    if (files.isFileExist(path)) {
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
