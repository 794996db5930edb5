#include "web/storeNotices.h"

#include "shell/saveNotices.h"
#include "shell/storeFailureWords.h"

#include <cstring>

void noteStoreFinished(const char* errorName)
{
    if (!errorName || !*errorName) {
        noteSaveOutcome("");
        return;
    }
    // Storage blocked or refused (a private window, the site's data cleared), or no room.
    const bool noRoom = std::strcmp(errorName, "QuotaExceededError") == 0;
    noteSaveOutcome(saveFailureNotice(noRoom ? StoreFailure::DiskFull : StoreFailure::Failed));
}
