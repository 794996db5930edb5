#include "bench/puzzleSets.h"
#include "benchPuzzles.h"

#include "sudoku/Level.h"
#include "sudoku/Solver.h"

#include <benchmark/benchmark.h>

#if defined(NP_WITH_TDOKU)
#include <tdoku.h>
#endif

#include <algorithm>
#include <memory>

// Solving with uniqueness checked (counting up to two solutions), one board an iteration, round
// the set: "Solve/" with the fastest form of the board's rules this processor runs,
// "SolvePortable/" with the portable one (the browser's), and, in a build beside tdoku
// (NP_WITH_TDOKU, see compare-tdoku), "Tdoku/" on the same boards. Every board of a set has the
// set's count of solutions (one for a puzzle, two where givens were taken, none where a wrong
// one was added), checked once outside the timing, where the counter guesses_per_puzzle takes
// each solver's own count of guesses.

namespace {

using Puzzles = std::shared_ptr<const std::vector<Grid>>;

void solveRoundTheSet(benchmark::State& state, const std::vector<Grid>& puzzles, int count, BandBoard::Rules rules)
{
    if (puzzles.empty()) {
        state.SkipWithError("puzzle set not found");
        return;
    }
    long guesses = 0;
    for (const auto& puzzle : puzzles) {
        long mine = 0;
        if (Solver::countSolutions(puzzle, 2, nullptr, &mine, rules) != count) {
            state.SkipWithError(("another count of solutions: " + puzzle.toString()).c_str());
            return;
        }
        guesses += mine;
    }
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Solver::countSolutions(puzzles[next], 2, nullptr, nullptr, rules));
        next = next + 1 == puzzles.size() ? 0 : next + 1;
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["guesses_per_puzzle"] = static_cast<double>(guesses) / static_cast<double>(puzzles.size());
    state.counters["boards"] = static_cast<double>(puzzles.size());
}

#if defined(NP_WITH_TDOKU)
void tdokuRoundTheSet(benchmark::State& state, const std::vector<Grid>& puzzles, int count)
{
    if (puzzles.empty()) {
        state.SkipWithError("puzzle set not found");
        return;
    }
    // tdoku reads "." for a blank.
    std::vector<std::string> texts;
    for (const auto& puzzle : puzzles) {
        std::string text = puzzle.toString();
        std::replace(text.begin(), text.end(), '0', '.');
        texts.push_back(text);
    }
    char solution[82];
    std::size_t guesses = 0;
    for (const auto& text : texts) {
        std::size_t mine = 0;
        if (TdokuSolverDpllTriadSimd(text.c_str(), 2, 0, solution, &mine) != static_cast<std::size_t>(count)) {
            state.SkipWithError(("tdoku: another count of solutions: " + text).c_str());
            return;
        }
        guesses += mine;
    }
    std::size_t next = 0;
    for (auto _ : state) {
        std::size_t mine = 0;
        benchmark::DoNotOptimize(TdokuSolverDpllTriadSimd(texts[next].c_str(), 2, 0, solution, &mine));
        next = next + 1 == texts.size() ? 0 : next + 1;
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["guesses_per_puzzle"] = static_cast<double>(guesses) / static_cast<double>(texts.size());
    state.counters["boards"] = static_cast<double>(texts.size());
}
#endif

void registerSet(const std::string& name, std::vector<Grid> grids, int count, bool sideBySide)
{
    const Puzzles puzzles = std::make_shared<const std::vector<Grid>>(std::move(grids));
    benchmark::RegisterBenchmark(("Solve/" + name).c_str(), [puzzles, count](benchmark::State& state) {
        solveRoundTheSet(state, *puzzles, count, BandBoard::fastestRules());
    });
    if (!sideBySide) {
        return;
    }
    benchmark::RegisterBenchmark(("SolvePortable/" + name).c_str(), [puzzles, count](benchmark::State& state) {
        solveRoundTheSet(state, *puzzles, count, BandBoard::Rules::Portable);
    });
#if defined(NP_WITH_TDOKU)
    benchmark::RegisterBenchmark(("Tdoku/" + name).c_str(), [puzzles, count](benchmark::State& state) {
        tdokuRoundTheSet(state, *puzzles, count);
    });
#endif
}

[[maybe_unused]] const bool registered = [] {
    const auto seventeen = readPuzzleFile(puzzleSetPath("17_clue.txt"));
    registerSet("17_clue", seventeen, 1, true);
    registerSet("magictour_top1465", readPuzzleFile(puzzleSetPath("magictour_top1465.txt")), 1, true);
    registerSet("top1465_hardest500", readPuzzleFile(benchFilePath("top1465_hardest500.txt")), 1, true);
    registerSet("top1465_rated_9_up", readRatedAtLeast(ratingsPath("magictour_top1465.tsv"), 9.0), 1, true);
    const std::vector<Grid> some(seventeen.begin(), seventeen.begin() + std::min<std::size_t>(seventeen.size(), 4000));
    for (const int givens : {16, 14, 7}) {
        registerSet("givens_" + std::to_string(givens), withFewerGivens(some, givens), 2, true);
    }
    registerSet("empty_board", {Grid{}}, 2, true);
    registerSet("no_solution", withOneWrongGiven(some), 0, true);
    for (const auto& rule : kLevels) {
        registerSet(std::string(rule.key), readLevelPool(std::string(rule.key)), 1, false);
    }
    return true;
}();

}  // namespace
