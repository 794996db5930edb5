#include "play/CheckSheet.h"

#include "play/playJson.h"

namespace {

int stateOf(const picojson::object& checks, int digit)
{
    const auto found = checks.find(playJson::digitText(digit));
    if (found == checks.end() || !found->second.is<double>())
        return CheckSheet::kNone;
    const double state = found->second.get<double>();
    return state >= 1.0 && state < 3.0 ? static_cast<int>(state) : CheckSheet::kNone;
}

}  // namespace

CheckSheet::CheckSheet()
{
    for (int digit = 1; digit <= 9; ++digit)
        checks[playJson::digitText(digit)] = picojson::value(0.0);
}

int CheckSheet::getState(int digit) const { return stateOf(checks, digit); }

int CheckSheet::changeState(int digit)
{
    const int current = getState(digit);
    const int next = current == kCheck ? kBatsu : current == kBatsu ? kNone : kCheck;
    checks[playJson::digitText(digit)] = picojson::value(static_cast<double>(next));
    return next;
}

std::string CheckSheet::checksText() const { return playJson::compactText(picojson::value(checks)); }

void CheckSheet::restore(const picojson::value& stored)
{
    if (!stored.is<picojson::object>())
        return;
    const picojson::object& restored = stored.get<picojson::object>();
    for (int digit = 1; digit <= 9; ++digit) {
        checks[playJson::digitText(digit)] = picojson::value(static_cast<double>(stateOf(restored, digit)));
    }
}
