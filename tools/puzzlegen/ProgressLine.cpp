#include "tools/puzzlegen/ProgressLine.h"

#include <unistd.h>
#include <cstdio>

ProgressLine::ProgressLine(int perLevel, int threads)
    : perLevel_(perLevel), threads_(threads), rewrite_(isatty(STDERR_FILENO)), start_(std::chrono::steady_clock::now())
{
}

void ProgressLine::show(const std::array<LevelCount, kLevelCount>& counts)
{
    using Seconds = std::chrono::duration<double>;
    const double elapsed = Seconds(std::chrono::steady_clock::now() - start_).count();
    // Time left: each level's remaining puzzles at its own cost per accepted puzzle so far,
    // shared among the threads. Unknown until every level has accepted one.
    double workLeft = 0;
    bool known = true;
    int made = 0;
    for (const auto& count : counts) {
        made += count.accepted;
        if (count.accepted == 0) {
            known = false;
        } else {
            workLeft += Seconds(count.busy).count() / count.accepted * (perLevel_ - count.accepted);
        }
    }
    std::fprintf(stderr, "%spuzzlegen: %d/%d puzzles", rewrite_ ? "\r" : "", made, perLevel_ * kLevelCount);
    for (int i = 0; i < kLevelCount; ++i) {
        std::fprintf(stderr, "%s%.*s %d", i ? ", " : " (", static_cast<int>(kLevels[i].key.size()),
                     kLevels[i].key.data(), counts[i].accepted);
    }
    std::fprintf(stderr, "), %.1f s", elapsed);
    if (known) {
        std::fprintf(stderr, ", about %.0f s left   ", workLeft / threads_);
    } else {
        std::fprintf(stderr, ", time left not known yet");
    }
    std::fprintf(stderr, "%s", rewrite_ ? "" : "\n");
    std::fflush(stderr);
}

void ProgressLine::finish(const std::array<LevelCount, kLevelCount>& counts)
{
    if (rewrite_) {
        std::fprintf(stderr, "\n");
    }
    for (int i = 0; i < kLevelCount; ++i) {
        const auto& count = counts[i];
        const double perAttempt =
            count.attempts ? std::chrono::duration<double, std::milli>(count.busy).count() / count.attempts : 0;
        const double share = count.examined ? static_cast<double>(count.accepted) / count.examined : 0;
        std::fprintf(stderr,
                     "puzzlegen: %-8.*s %7lld attempts, %5.1f%% accepted, %.2f ms an attempt, %.2f ms a puzzle\n",
                     static_cast<int>(kLevels[i].key.size()), kLevels[i].key.data(),
                     static_cast<long long>(count.examined), 100 * share, perAttempt, share ? perAttempt / share : 0);
    }
}
