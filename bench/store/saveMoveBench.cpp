// The play screen's save of one move: the result record, then the progress record, each on
// its own connection, as after every input. Reported per move: p50 and p99 in milliseconds,
// the disk syncs SQLite asked for (by file), and one fdatasync on the same disk timed after
// every move for comparison.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <fstream>
#include <stdexcept>

#include "SyncCountingVfs.h"
#include "bench/puzzleSets.h"
#include "store/DatabaseExtra.h"
#include "store/TableQuestionInputs.h"
#include "store/TableQuestionResults.h"
#include "store/TestDatabase.h"

namespace {

constexpr int questionId = 1;
constexpr int movesMeasured = 1000;

using Clock = std::chrono::steady_clock;

std::string firstPublicPuzzle()
{
    const std::string path = puzzleSetPath("17_clue.txt");
    std::ifstream in(path);
    std::string puzzle;
    std::getline(in, puzzle);
    if (puzzle.size() != 81) {
        throw std::runtime_error("no puzzle in " + path);
    }
    return puzzle;
}

// Every blank mass of a 17-clue puzzle filled in, with three memo digits each; the move
// decides the number of one mass, so every save writes a changed text.
std::string fullInputsText(int move)
{
    const std::string puzzle = firstPublicPuzzle();
    std::vector<std::string> keys;
    for (int mass = 0; mass < 81; ++mass) {
        if (puzzle[mass] == '0') {
            keys.push_back(std::to_string(mass));
        }
    }
    std::sort(keys.begin(), keys.end());
    std::string text = "{";
    for (const std::string& key : keys) {
        const int mass = std::stoi(key);
        const char digit = static_cast<char>('1' + (mass + (mass == move % 81 ? move : 0)) % 9);
        const char memo = static_cast<char>('1' + (mass + 3) % 9);
        text += (text.size() > 1 ? ",\"" : "\"") + key + "\":{\"memo\":[\"" + memo + "\",\"" + digit +
                "\",\"9\"],\"number\":\"" + digit + "\"}";
    }
    return text + "}";
}

// Steps alike those of real play: a number entered, one in four removing a peer's memo digit.
// The last step is the move's own, as a history grows at its end.
std::string historyText(int steps, int move)
{
    std::string text = "[";
    for (int i = 0; i < steps; ++i) {
        const int step = i == steps - 1 ? i + move : i;
        const std::string mass = std::to_string(step % 81);
        const std::string peer = std::to_string((step + 9) % 81);
        const std::string digit(1, static_cast<char>('1' + step % 9));
        text += i == 0 ? "[" : ",[";
        text += "{\"newNumber\":\"" + digit + "\",\"oldNumber\":[],\"selectMass\":\"" + mass + "\"}";
        if (i % 4 == 0) {
            text += ",{\"newNumber\":[\"2\"],\"oldNumber\":[\"" + digit + "\",\"2\"],\"selectMass\":\"" + peer + "\"}";
        }
        text += "]";
    }
    return text + "]";
}

const std::string checksText = R"({"1":0,"2":1,"3":0,"4":2,"5":0,"6":0,"7":0,"8":0,"9":0})";

// Per kind of file, and the total last.
using SyncCounts = std::array<uint64_t, SyncCountingVfs::kindCount + 1>;

SyncCounts syncCountsNow()
{
    SyncCounts counts{};
    for (int kind = 0; kind < SyncCountingVfs::kindCount; ++kind) {
        counts[kind] = SyncCountingVfs::syncs(static_cast<SyncCountingVfs::FileKind>(kind));
    }
    counts[SyncCountingVfs::kindCount] = SyncCountingVfs::syncs();
    return counts;
}

double percentile(std::vector<double> values, double fraction)
{
    std::sort(values.begin(), values.end());
    return values[static_cast<size_t>(fraction * static_cast<double>(values.size() - 1))];
}

// One 4 KiB write and fdatasync in the database's directory, the floor a durable commit
// stands on. Timed right after each move, so that both see the disk in the same state.
class FdatasyncProbe {
public:
    explicit FdatasyncProbe(const std::string& directory)
        : fd_(::open((directory + "probe").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644))
    {
        if (fd_ < 0) {
            throw std::runtime_error("cannot open the probe file in " + directory);
        }
    }
    ~FdatasyncProbe() { ::close(fd_); }
    FdatasyncProbe(const FdatasyncProbe&) = delete;
    FdatasyncProbe& operator=(const FdatasyncProbe&) = delete;

    double milliseconds()
    {
        const auto start = Clock::now();
        if (::pwrite(fd_, block_.data(), block_.size(), 0) < 0 || ::fdatasync(fd_) != 0) {
            throw std::runtime_error("probe write or fdatasync failed");
        }
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }

private:
    int fd_;
    std::string block_ = std::string(4096, 'x');
};

// Args: journal mode (0 the shipped write-ahead log, 1 SQLite's default rollback journal),
// steps in the history.
void BM_saveMove(benchmark::State& state)
{
    const bool rollbackJournal = state.range(0) == 1;
    const int steps = static_cast<int>(state.range(1));
    state.SetLabel(std::string(rollbackJournal ? "rollback journal" : "write-ahead log") + ", " +
                   std::to_string(steps) + " steps");

    TemporaryDirectory directory;
    DatabaseExtra::setPlaces(directory.path(), "");
    createGameDatabase(DatabaseExtra::getDbPath());
    if (rollbackJournal) {
        sqlRows(DatabaseExtra::getDbPath(), "PRAGMA journal_mode = DELETE");
    }
    sqlRows(DatabaseExtra::getDbPath(), "INSERT INTO questions VALUES (1, 'beginner', 1)");

    // Two texts per move, made beforehand so that only the save is timed.
    std::vector<std::pair<std::string, std::string>> texts;
    for (int move = 0; move <= movesMeasured; ++move) {
        texts.emplace_back(fullInputsText(move), historyText(steps, move));
    }
    TableQuestionResults::update(questionId, 0, 1);
    TableQuestionInputs::update(questionId, texts[0].first, texts[0].second, checksText, steps);

    FdatasyncProbe probe(directory.path());
    std::vector<double> times;
    std::vector<double> probeTimes;
    SyncCounts syncs{};
    int move = 0;
    for (auto _ : state) {
        ++move;
        const auto& [inputs, histories] = texts[move % texts.size()];
        const SyncCounts before = syncCountsNow();
        const auto start = Clock::now();
        TableQuestionResults::update(questionId, move, 1);
        TableQuestionInputs::update(questionId, inputs, histories, checksText, steps);
        const std::chrono::duration<double> elapsed = Clock::now() - start;
        const SyncCounts after = syncCountsNow();
        for (size_t kind = 0; kind < syncs.size(); ++kind) {
            syncs[kind] += after[kind] - before[kind];
        }
        state.SetIterationTime(elapsed.count());
        times.push_back(elapsed.count() * 1000);
        probeTimes.push_back(probe.milliseconds());
    }
    state.counters["p50_ms"] = percentile(times, 0.50);
    state.counters["p99_ms"] = percentile(times, 0.99);
    state.counters["fdatasync_p50_ms"] = percentile(probeTimes, 0.50);
    state.counters["fdatasync_p99_ms"] = percentile(probeTimes, 0.99);
    state.counters["p50_in_fdatasyncs"] = percentile(times, 0.50) / percentile(probeTimes, 0.50);
    const auto perMove = [&](size_t kind) {
        return static_cast<double>(syncs[kind]) / static_cast<double>(times.size());
    };
    state.counters["syncs_per_move"] = perMove(SyncCountingVfs::kindCount);
    state.counters["db"] = perMove(SyncCountingVfs::Database);
    state.counters["log"] = perMove(SyncCountingVfs::Log);
    state.counters["journal"] = perMove(SyncCountingVfs::Journal);
    state.counters["directory"] = perMove(SyncCountingVfs::Directory);
    state.counters["history_bytes"] = static_cast<double>(texts[0].second.size());
}

// The counting file system must be in place before the first connection.
const bool vfsInstalled = (SyncCountingVfs::install(), true);

BENCHMARK(BM_saveMove)
    ->ArgsProduct({{0, 1}, {10, 100, 1000}})
    ->Iterations(movesMeasured)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
