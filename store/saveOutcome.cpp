#include "store/saveOutcome.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "store/DatabaseExtra.h"
#include "store/record/DatabaseConnection.h"

namespace {

SaveObserver& observer()
{
    static SaveObserver listening;
    return listening;
}

bool folderIsMissing(const std::string& folder)
{
    std::error_code error;
    return !std::filesystem::is_directory(folder, error);
}

bool folderIsReadOnly(const std::string& folder)
{
    return ::access(folder.c_str(), W_OK) != 0 && (errno == EROFS || errno == EACCES);
}

// Why the connection's last open or statement failed.
SaveOutcome failureOf(const DatabaseConnection& connection)
{
    const int code = connection.errorCode();
    const int system = connection.systemError();
    if ((code & 0xff) == SQLITE_FULL || system == ENOSPC || system == EDQUOT) {
        return SaveOutcome::DiskFull;
    }
    if ((code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED) {
        return SaveOutcome::Busy;
    }
    // Asked of the folder itself: SQLite names a missing folder, a read-only one and a
    // damaged file alike ("unable to open database file").
    const std::string folder = std::filesystem::path(DatabaseExtra::getDbPath()).parent_path().string();
    if (folderIsMissing(folder)) {
        return SaveOutcome::FolderMissing;
    }
    if ((code & 0xff) == SQLITE_READONLY || system == EROFS || system == EACCES || folderIsReadOnly(folder)) {
        return SaveOutcome::ReadOnly;
    }
    return SaveOutcome::Failed;
}

}  // namespace

void setSaveObserver(SaveObserver listening) { observer() = std::move(listening); }

void reportSave(bool saved, const DatabaseConnection& connection)
{
    if (observer()) {
        observer()(saved ? SaveOutcome::Saved : failureOf(connection));
    }
}
