#include "store/DatabaseExtra.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "durable/replaceFile.h"
#include "store/storeLog.h"
#include "store/warmLogIndex.h"
#include "store/withDatabase.h"

namespace {

namespace fs = std::filesystem;

const char* const databaseName = "gamedata.db";

std::string writableDirectory;
std::string shippedDatabase;
bool readOnly = false;

// A log or journal left beside a database that is gone belongs to nothing; beside the new
// copy SQLite would replay it into the shipped puzzles.
void removeLeftoversOf(const std::string& path)
{
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        std::error_code ignored;
        fs::remove(path + suffix, ignored);
    }
}

// Leaves at `to` either what it had or the whole copy of `from`, on the disk.
bool copyDurably(const std::string& from, const std::string& to)
{
    std::ifstream in(from, std::ios::binary);
    if (!in) {
        return false;
    }
    const std::string content{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return !in.bad() && durable::replaceFile(to, content);
}

}  // namespace

bool DatabaseExtra::databaseIsPresent(const std::string& path)
{
    std::error_code error;
    const fs::file_status status = fs::symlink_status(path, error);
    return error ? status.type() != fs::file_type::not_found : fs::exists(status);
}

bool DatabaseExtra::isReadableAsset(const std::string& path)
{
    std::error_code error;
    return !path.empty() && fs::is_regular_file(path, error) && fs::file_size(path, error) > 0 && !error &&
           ::access(path.c_str(), R_OK) == 0;
}

void DatabaseExtra::setPlaces(const std::string& writable, const std::string& shipped)
{
    std::error_code error;
    const fs::path absolute = fs::absolute(writable, error);
    writableDirectory = error ? writable : absolute.lexically_normal().string();
    if (!writableDirectory.empty() && writableDirectory.back() != '/') {
        writableDirectory += '/';
    }
    shippedDatabase = shipped;
    warmLogIndex::letGo();
}

void DatabaseExtra::copyDB()
{
    const std::string path = getDbPath();
    if (databaseIsPresent(path)) {
        return;
    }
    removeLeftoversOf(path);
    copyShippedDatabase(path);
}

bool DatabaseExtra::copyShippedDatabase(const std::string& path)
{
    if (!isReadableAsset(shippedDatabase)) {
        // Nothing is written, so the next start tries again.
        storeLog(std::string("the shipped ") + databaseName + " cannot be read");
        return false;
    }
    if (!copyDurably(shippedDatabase, path)) {
        storeLog("cannot write " + path);
        return false;
    }
    return true;
}

void DatabaseExtra::setReadOnly(bool only) { readOnly = only; }

bool DatabaseExtra::isReadOnly() { return readOnly; }

void DatabaseExtra::foldLog()
{
    if (readOnly) {
        return;
    }
    const StoreOutcome folded =
        withDatabase([](DatabaseConnection& connection) { return connection.foldLogIntoFile(); });
    if (!folded.ok()) {
        storeLog(std::string("the log could not be folded into ") + databaseName + ": " + folded.message());
    }
    warmLogIndex::letGo();
}

std::string DatabaseExtra::getDbPath() { return writableDirectory + databaseName; }
