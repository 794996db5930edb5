#include "shell/PromptPolicy.h"

#include "engine/io/UserSettings.h"

namespace {

engine::UserSettings& settings()
{
    return engine::UserSettings::getInstance();
}

} // namespace

bool PromptPolicy::countArrival()
{
    const int arrivals = settings().getIntegerForKey("transCount") + 1;
    settings().setIntegerForKey("transCount", arrivals);
    settings().flush();
    return arrivals % arrivalPeriod == 0;
}

void PromptPolicy::countClear()
{
    const int clears = settings().getIntegerForKey("clearCount") + 1;
    settings().setIntegerForKey("clearCount", clears);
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
