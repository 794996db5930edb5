#include "play/memoRule.h"

#include <algorithm>

picojson::array applyMemoRule(picojson::array memo, const std::string& digit)
{
    if (digit.empty())
        return {};
    const picojson::value wanted(digit);
    const auto found = std::find(memo.begin(), memo.end(), wanted);
    if (found == memo.end()) {
        memo.push_back(wanted);
    } else {
        memo.erase(found);
    }
    return memo;
}
