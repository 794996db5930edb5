#pragma once

#include <cstdint>

// SQLite's default file system wrapped so that every disk sync it asks for is counted: each
// sync of a file, and each sync of a directory (SQLite opens a directory only to sync it,
// after creating a journal or log file in it). Installed as the default for new connections.
class SyncCountingVfs {
public:
    enum FileKind { Database, Log, Journal, Directory, Other, kindCount };

    static void install();
    // Syncs since the start of the process: of one kind of file, and of all together.
    static uint64_t syncs(FileKind kind);
    static uint64_t syncs();
};
