#include "shell/PromptPolicy.h"

#include "engine/io/UserSettings.h"

#include <limits>

namespace {

engine::UserSettings& settings() { return engine::UserSettings::getInstance(); }

// Adds one to a stored counter; a counter at its largest value (only a damaged settings file
// holds one) starts again from zero instead of overflowing.
int countUp(const char* key)
{
    const int count = settings().getIntegerForKey(key);
    const int next = count < std::numeric_limits<int>::max() ? count + 1 : 0;
    settings().setIntegerForKey(key, next);
    return next;
}

}  // namespace

bool PromptPolicy::countArrival()
{
    const int arrivals = countUp("transCount");
    settings().flush();
    return arrivals % arrivalPeriod == 0;
}

void PromptPolicy::countClear()
{
    const int clears = countUp("clearCount");
    if (clears % adClearPeriod == 0) {
        settings().setBoolForKey("showAd", true);
    }
    if (clears % reviewClearPeriod == 0 && !settings().getBoolForKey("reviewComplete")) {
        settings().setBoolForKey("showReview", true);
    }
    settings().flush();
}

PromptPolicy::Prompt PromptPolicy::takeDuePrompt()
{
    if (settings().getBoolForKey("showReview")) {
        settings().setBoolForKey("showReview", false);
        settings().flush();
        return Prompt::review;
    }
    if (settings().getBoolForKey("showAd")) {
        settings().setBoolForKey("showAd", false);
        settings().flush();
        return Prompt::ad;
    }
    return Prompt::none;
}

void PromptPolicy::acceptReview()
{
    settings().setBoolForKey("reviewComplete", true);
    settings().flush();
}
