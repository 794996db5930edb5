#include "tools/puzzlegen/Spread.h"

#include "sudoku/Level.h"

#include <algorithm>
#include <array>

namespace {

struct Share {
    int maxRating;
    int percent;
};

// Shares by level, easiest part first. The dearest parts of a band are the rarest among random
// puzzles, so they get smaller shares, enough to climb through the band without needing many
// more attempts (sudoku/README.md gives the attempts each level takes). Expert climbs by
// half-levels: among its random puzzles about 1 in 100 rates 5.0-5.4 and 1 in 1,000 7.5-7.9,
// so those get what the attempts can find (7.5-7.9 shares the last part with 8.0-8.4).
const std::array<std::vector<Share>, kLevelCount> kShares{{
    {{12, 100}},
    {{15, 60}, {22, 40}},
    {{25, 35}, {28, 35}, {35, 30}},
    {{41, 40}, {43, 35}, {49, 25}},
    {{54, 4}, {59, 20}, {64, 20}, {69, 20}, {74, 20}, {84, 16}},
}};

}  // namespace

Spread::Spread(int level, int wanted)
{
    int given = 0;
    for (const auto& share : kShares[level]) {
        const int room = share.percent * wanted / 100;
        parts_.push_back({share.maxRating, room});
        given += room;
    }
    // What rounding down left over goes to the largest share, the commonest part (the first of
    // them), so a small pool never waits on a rare part.
    std::max_element(parts_.begin(), parts_.end(), [](const Part& a, const Part& b) {
        return a.room < b.room;
    })->room += wanted - given;
}

bool Spread::take(int rating)
{
    std::size_t part = 0;
    while (part + 1 < parts_.size() && rating > parts_[part].maxRating) {
        ++part;
    }
    if (parts_[part].room == 0) {
        return false;
    }
    --parts_[part].room;
    return true;
}
