#include "tools/puzzlegen/Catalogue.h"

#include <algorithm>

Catalogue Catalogue::arrange(PuzzleFarm::Pools pools, int builtInCount)
{
    Catalogue catalogue;
    for (int level = 0; level < kLevelCount; ++level) {
        auto& pool = pools[level];
        // The question text breaks ties, so the order is fixed by the puzzles alone.
        std::ranges::sort(pool, [](const Puzzle& a, const Puzzle& b) {
            if (a.grade.score != b.grade.score) {
                return a.grade.score < b.grade.score;
            }
            return a.question.toString() < b.question.toString();
        });
        const auto size = static_cast<long long>(pool.size());
        for (long long k = 0; k < builtInCount && k < size; ++k) {
            catalogue.builtIn[level].push_back(static_cast<int>((2 * k + 1) * size / (2 * builtInCount)));
        }
    }
    catalogue.pools = std::move(pools);
    return catalogue;
}
