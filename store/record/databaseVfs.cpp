#include "store/record/databaseVfs.h"

#include <sqlite3.h>

namespace {

sqlite3_vfs* baseVfs = nullptr;
sqlite3_vfs storeVfs;

// SQLite's test: an empty file counts as missing. A log that a read made is empty, so the
// first connection to write into it opens it for creating and syncs its directory entry.
bool fileExists(const char* path)
{
    int exists = 0;
    return baseVfs->xAccess(baseVfs, path, SQLITE_ACCESS_EXISTS, &exists) == SQLITE_OK && exists != 0;
}

int openFile(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags)
{
    if ((flags & SQLITE_OPEN_WAL) && name && fileExists(name)) {
        const int result = baseVfs->xOpen(baseVfs, name, file, flags & ~SQLITE_OPEN_CREATE, outFlags);
        if (result == SQLITE_OK) {
            return result;
        }
        // Gone in the meantime: open it as SQLite asked.
    }
    return baseVfs->xOpen(baseVfs, name, file, flags, outFlags);
}

}  // namespace

const char* databaseVfsName()
{
    static const char* const name = [] {
        baseVfs = sqlite3_vfs_find(nullptr);
        storeVfs = *baseVfs;
        storeVfs.zName = "numberplace";
        storeVfs.xOpen = openFile;
        storeVfs.pNext = nullptr;
        sqlite3_vfs_register(&storeVfs, 0);
        return storeVfs.zName;
    }();
    return name;
}
