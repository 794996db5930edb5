#include "bench/puzzleSets.h"
#include "benchPuzzles.h"

#include "sudoku/Level.h"
#include "sudoku/Solver.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// One iteration solves one puzzle of the set, with its uniqueness checked (the search goes
// on for a second solution), walking round the set.
void solveWithUniquenessChecked(benchmark::State& state, const std::vector<Grid>& puzzles)
{
    if (puzzles.empty()) {
        state.SkipWithError("puzzle set not found");
        return;
    }
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Solver::countSolutions(puzzles[next], 2));
        next = next + 1 == puzzles.size() ? 0 : next + 1;
    }
    state.SetItemsProcessed(state.iterations());
}

void registerSet(const std::string& name, std::vector<Grid> puzzles)
{
    auto shared = std::make_shared<const std::vector<Grid>>(std::move(puzzles));
    benchmark::RegisterBenchmark(("Solve/" + name).c_str(),
                                 [shared](benchmark::State& state) { solveWithUniquenessChecked(state, *shared); });
}

[[maybe_unused]] const bool registered = [] {
    for (const char* set : {"17_clue", "magictour_top1465"}) {
        registerSet(set, readPuzzleFile(puzzleSetPath(std::string(set) + ".txt")));
    }
    for (const auto& rule : kLevels) {
        registerSet(std::string(rule.key), readLevelPool(std::string(rule.key)));
    }
    return true;
}();

}  // namespace
