#include "sudoku/Generator.h"
#include "sudoku/Random.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// One iteration is one generate-and-grade attempt at the level; the counters give the share
// of attempts the level keeps and the time that costs per kept puzzle.
void generateAttempt(benchmark::State& state, int level)
{
    std::uint64_t attempt = 0;
    std::int64_t accepted = 0;
    for (auto _ : state) {
        Random random = Random::forStream(1, level, attempt++);
        accepted += Generator::attempt(kLevels[level], random).has_value();
    }
    state.counters["accepted_share"] = static_cast<double>(accepted) / static_cast<double>(attempt);
    state.counters["puzzles_per_second"] =
        benchmark::Counter(static_cast<double>(accepted), benchmark::Counter::kIsRate);
}

[[maybe_unused]] const bool registered = [] {
    for (int level = 0; level < kLevelCount; ++level) {
        benchmark::RegisterBenchmark(("GenerateAttempt/" + std::string(kLevels[level].key)).c_str(),
                                     [level](benchmark::State& state) { generateAttempt(state, level); })
            ->Unit(benchmark::kMillisecond)
            ->MinTime(2.0);
    }
    return true;
}();

}  // namespace
