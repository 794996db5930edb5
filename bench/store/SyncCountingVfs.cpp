#include "SyncCountingVfs.h"

#include <sqlite3.h>

#include <atomic>
#include <stdexcept>

namespace {

std::atomic<uint64_t> syncCounts[SyncCountingVfs::kindCount] = {};
sqlite3_vfs* realVfs = nullptr;
sqlite3_vfs countingVfs;
sqlite3_syscall_ptr realOpenDirectory = nullptr;

struct CountingFile {
    sqlite3_file base;
    sqlite3_file* real;
    SyncCountingVfs::FileKind kind;
};

SyncCountingVfs::FileKind kindOf(int openFlags)
{
    if (openFlags & SQLITE_OPEN_MAIN_DB) {
        return SyncCountingVfs::Database;
    }
    if (openFlags & SQLITE_OPEN_WAL) {
        return SyncCountingVfs::Log;
    }
    if (openFlags & SQLITE_OPEN_MAIN_JOURNAL) {
        return SyncCountingVfs::Journal;
    }
    return SyncCountingVfs::Other;
}

sqlite3_file* real(sqlite3_file* file) { return reinterpret_cast<CountingFile*>(file)->real; }

int countingSync(sqlite3_file* file, int flags)
{
    ++syncCounts[reinterpret_cast<CountingFile*>(file)->kind];
    return real(file)->pMethods->xSync(real(file), flags);
}

int countedOpenDirectory(const char* path, int* fd)
{
    const int result = reinterpret_cast<int (*)(const char*, int*)>(realOpenDirectory)(path, fd);
    if (result == SQLITE_OK) {
        ++syncCounts[SyncCountingVfs::Directory];
    }
    return result;
}

const sqlite3_io_methods countingMethods = {
    3,
    [](sqlite3_file* f) {
        const int result = real(f)->pMethods->xClose(real(f));
        real(f)->pMethods = nullptr;
        return result;
    },
    [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return real(f)->pMethods->xRead(real(f), b, n, o); },
    [](sqlite3_file* f, const void* b, int n, sqlite3_int64 o) { return real(f)->pMethods->xWrite(real(f), b, n, o); },
    [](sqlite3_file* f, sqlite3_int64 s) { return real(f)->pMethods->xTruncate(real(f), s); },
    countingSync,
    [](sqlite3_file* f, sqlite3_int64* s) { return real(f)->pMethods->xFileSize(real(f), s); },
    [](sqlite3_file* f, int l) { return real(f)->pMethods->xLock(real(f), l); },
    [](sqlite3_file* f, int l) { return real(f)->pMethods->xUnlock(real(f), l); },
    [](sqlite3_file* f, int* r) { return real(f)->pMethods->xCheckReservedLock(real(f), r); },
    [](sqlite3_file* f, int op, void* a) { return real(f)->pMethods->xFileControl(real(f), op, a); },
    [](sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); },
    [](sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); },
    [](sqlite3_file* f, int p, int s, int e, void volatile** m) {
        return real(f)->pMethods->xShmMap(real(f), p, s, e, m);
    },
    [](sqlite3_file* f, int o, int n, int fl) { return real(f)->pMethods->xShmLock(real(f), o, n, fl); },
    [](sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); },
    [](sqlite3_file* f, int d) { return real(f)->pMethods->xShmUnmap(real(f), d); },
    [](sqlite3_file* f, sqlite3_int64 o, int n, void** p) { return real(f)->pMethods->xFetch(real(f), o, n, p); },
    [](sqlite3_file* f, sqlite3_int64 o, void* p) { return real(f)->pMethods->xUnfetch(real(f), o, p); },
};

int countingOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags)
{
    auto* counting = reinterpret_cast<CountingFile*>(file);
    counting->real = reinterpret_cast<sqlite3_file*>(counting + 1);
    counting->kind = kindOf(flags);
    const int result = realVfs->xOpen(realVfs, name, counting->real, flags, outFlags);
    counting->base.pMethods = counting->real->pMethods ? &countingMethods : nullptr;
    return result;
}

}  // namespace

void SyncCountingVfs::install()
{
    if (realVfs) {
        return;
    }
    realVfs = sqlite3_vfs_find(nullptr);
    if (!realVfs || realVfs->iVersion < 3) {
        throw std::runtime_error("no default SQLite file system to wrap");
    }
    realOpenDirectory = realVfs->xGetSystemCall(realVfs, "openDirectory");
    if (!realOpenDirectory) {
        throw std::runtime_error("SQLite file system has no openDirectory call");
    }
    realVfs->xSetSystemCall(realVfs, "openDirectory", reinterpret_cast<sqlite3_syscall_ptr>(countedOpenDirectory));
    countingVfs = *realVfs;
    countingVfs.zName = "sync-counting";
    countingVfs.szOsFile = static_cast<int>(sizeof(CountingFile)) + realVfs->szOsFile;
    countingVfs.xOpen = countingOpen;
    sqlite3_vfs_register(&countingVfs, 1);
}

uint64_t SyncCountingVfs::syncs(FileKind kind) { return syncCounts[kind]; }

uint64_t SyncCountingVfs::syncs()
{
    uint64_t total = 0;
    for (const auto& count : syncCounts) {
        total += count;
    }
    return total;
}
