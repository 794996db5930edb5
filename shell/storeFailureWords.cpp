#include "shell/storeFailureWords.h"

#include "shell/localizedString.h"

namespace {

struct FailureTexts {
    const char* reason;        // follows a sentence's colon
    const char* notice;        // a move was not saved
    const char* nothingSaved;  // the game shows the saved games but can save nothing
};

const char* const kReadOnly = "notice_nothing_saved_read_only";

// Every kind is listed, so a new kind does not compile by without its words.
FailureTexts textsOf(StoreFailure failure)
{
    switch (failure) {
        case StoreFailure::Busy:
            return {"store_failed_busy", "notice_save_failed_busy", kReadOnly};
        case StoreFailure::ReadOnly:
            return {"store_failed_read_only", "notice_save_failed_read_only", kReadOnly};
        case StoreFailure::DiskFull:
            return {"store_failed_disk_full", "notice_save_failed_disk_full", "notice_nothing_saved_disk_full"};
        case StoreFailure::FolderMissing:
            return {"store_failed_no_folder", "notice_save_failed_no_folder", kReadOnly};
        case StoreFailure::Damaged:
        case StoreFailure::Unreadable:
            return {"store_failed_unreadable", "notice_save_failed", kReadOnly};
        case StoreFailure::None:
        case StoreFailure::Failed:
            break;
    }
    return {"store_failed", "notice_save_failed", kReadOnly};
}

}  // namespace

const char* storeFailureWords(StoreFailure failure)
{
    return LocalizedString(textsOf(failure).reason, "why the store failed");
}

const char* saveFailureNotice(StoreFailure failure)
{
    return LocalizedString(textsOf(failure).notice, "a move was not saved");
}

const char* nothingSavedNotice(StoreFailure failure)
{
    return LocalizedString(textsOf(failure).nothingSaved, "nothing can be saved");
}
