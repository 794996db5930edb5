#include "shell/saveNotices.h"

#include "shell/localizedString.h"
#include "shell/playerNotice.h"
#include "store/saveOutcome.h"

namespace {

const char* noticeKey(SaveOutcome outcome)
{
    switch (outcome) {
        case SaveOutcome::ReadOnly:
            return "notice_save_failed_read_only";
        case SaveOutcome::DiskFull:
            return "notice_save_failed_disk_full";
        case SaveOutcome::FolderMissing:
            return "notice_save_failed_no_folder";
        case SaveOutcome::Busy:
            return "notice_save_failed_busy";
        case SaveOutcome::Saved:
        case SaveOutcome::Failed:
            break;
    }
    return "notice_save_failed";
}

}  // namespace

void watchSaves()
{
    setSaveObserver([failing = false](SaveOutcome outcome) mutable {
        if (outcome == SaveOutcome::Saved) {
            failing = false;
            return;
        }
        if (!failing) {
            failing = true;
            showPlayerNotice(LocalizedString(noticeKey(outcome), "a move was not saved"));
        }
    });
}

void stopWatchingSaves() { setSaveObserver(nullptr); }
