#include "store/DatabaseExtra.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <iostream>

#include "store/record/DatabaseTable.h"
#include "store/withDatabase.h"

namespace {

namespace fs = std::filesystem;

const char* const databaseName = "gamedata.db";

std::string writableDirectory;
std::string shippedDatabase;

// A log or journal left beside a database that is gone belongs to nothing; beside the new
// copy SQLite would replay it into the shipped puzzles.
void removeLeftoversOf(const std::string& path)
{
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        std::error_code ignored;
        fs::remove(path + suffix, ignored);
    }
}

// Looked at where it is, a link as a link: whatever cannot be looked at is taken as the
// player's, never copied over.
bool databaseIsPresent(const std::string& path)
{
    std::error_code error;
    const fs::file_status status = fs::symlink_status(path, error);
    return error ? status.type() != fs::file_type::not_found : fs::exists(status);
}

bool syncToDisk(const std::string& path)
{
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        return false;
    }
    const bool synced = ::fsync(descriptor) == 0;
    ::close(descriptor);
    return synced;
}

// Leaves at `to` either nothing or the whole copy of `from`: the bytes go to "<to>.tmp"
// (a leftover there, or a link planted there, is removed first, never written through), are
// synced, and the file is renamed into place.
bool copyDurably(const std::string& from, const std::string& to)
{
    const std::string temporary = to + ".tmp";
    std::error_code error;
    fs::remove(temporary, error);
    const bool copied = !error && fs::copy_file(from, temporary, error) && syncToDisk(temporary)
        && std::rename(temporary.c_str(), to.c_str()) == 0;
    if (!copied) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return false;
    }
    syncToDisk(fs::path(to).parent_path().string());
    return true;
}

bool isReadableAsset(const std::string& path)
{
    std::error_code error;
    return !path.empty() && fs::is_regular_file(path, error) && fs::file_size(path, error) > 0 && !error;
}

}  // namespace

void DatabaseExtra::setPlaces(const std::string& writable, const std::string& shipped)
{
    std::error_code error;
    const fs::path absolute = fs::absolute(writable, error);
    writableDirectory = error ? writable : absolute.lexically_normal().string();
    if (!writableDirectory.empty() && writableDirectory.back() != '/') {
        writableDirectory += '/';
    }
    shippedDatabase = shipped;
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
        std::cerr << "store: the shipped " << databaseName << " cannot be read\n";
        return false;
    }
    if (!copyDurably(shippedDatabase, path)) {
        std::cerr << "store: cannot write " << path << '\n';
        return false;
    }
    return true;
}

void DatabaseExtra::foldLog()
{
    withDatabase([](DatabaseConnection& connection) { connection.foldLogIntoFile(); });
}

std::string DatabaseExtra::getDbPath()
{
    return writableDirectory + databaseName;
}

const DatabaseRow* DatabaseExtra::getRecordBy(DatabaseTable& table, const std::string& column,
    const std::string& value)
{
    table.open(column + " = " + value);
    return table.rowAt(0);
}
