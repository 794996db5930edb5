#include "shell/saveNotices.h"

#include "shell/playerNotice.h"

namespace {

// Whether the player has been told of the failing saves since the last save went through.
bool failingTold = false;

}  // namespace

void noteSaveOutcome(const std::string& notSaved)
{
    if (notSaved.empty()) {
        failingTold = false;
        return;
    }
    if (!failingTold) {
        failingTold = true;
        showPlayerNotice(notSaved);
    }
}

void tellNothingCanBeSaved(const std::string& notice)
{
    showPlayerNotice(notice);
    failingTold = true;
}

void forgetSaveNotices() { failingTold = false; }
