// puzzlegen: builds the game's puzzle database (see sudoku/README.md).

#include "tools/puzzlegen/Catalogue.h"
#include "tools/puzzlegen/DatabaseWriter.h"
#include "tools/puzzlegen/Options.h"
#include "tools/puzzlegen/ProgressLine.h"
#include "tools/puzzlegen/PuzzleFarm.h"

#include <sched.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <thread>

namespace {

// The cores this process may run on (taskset narrows them), at least one.
int usableCores()
{
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof(set), &set) == 0) {
        return std::max(1, CPU_COUNT(&set));
    }
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

// Levels draw from separate streams, so a puzzle in two levels is next to impossible; if it
// ever happens the file must not ship.
bool distinctAcrossLevels(const PuzzleFarm::Pools& pools)
{
    std::set<std::string> seen;
    for (const auto& pool : pools) {
        for (const auto& puzzle : pool) {
            if (!seen.insert(puzzle.question.toString()).second) {
                return false;
            }
        }
    }
    return true;
}

int cannotWrite(const std::string& path, const std::string& reason)
{
    std::fprintf(stderr, "puzzlegen: cannot write %s: %s\n", path.c_str(), reason.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv)
{
    const auto parsed = Options::parse(std::vector<std::string>(argv + 1, argv + argc));
    if (const auto* error = std::get_if<Options::Error>(&parsed)) {
        std::fprintf(stderr, "puzzlegen: %s\nTry 'puzzlegen --help'.\n", error->message.c_str());
        return 2;
    }
    const auto& options = std::get<Options>(parsed);
    if (options.help) {
        std::fputs(Options::usage().c_str(), stdout);
        return 0;
    }
    std::string error;
    if (!DatabaseWriter::canWrite(options.output, error)) {
        return cannotWrite(options.output, error);
    }
    const int threads = options.threads ? options.threads : usableCores();

    ProgressLine progress(options.perLevel, threads);
    PuzzleFarm farm(options.seed, options.perLevel, threads);
    std::array<LevelCount, kLevelCount> last{};
    auto pools = farm.run(
        [&](const auto& counts) {
            progress.show(counts);
            last = counts;
        },
        std::chrono::milliseconds(500));
    progress.finish(last);
    if (!distinctAcrossLevels(pools)) {
        std::fprintf(stderr, "puzzlegen: the same puzzle came up in two levels; try another --seed\n");
        return 1;
    }

    if (!DatabaseWriter::write(options.output, Catalogue::arrange(std::move(pools), options.builtIn), error)) {
        return cannotWrite(options.output, error);
    }
    std::fprintf(stderr, "puzzlegen: wrote %s (seed %llu)\n", options.output.c_str(),
                 static_cast<unsigned long long>(options.seed));
    return 0;
}
