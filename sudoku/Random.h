#pragma once

#include <cstdint>
#include <span>
#include <utility>

// A small, fast random source whose sequence is fixed by its seed on every platform
// (xoshiro256** seeded through splitmix64), so a puzzle set can be rebuilt exactly.
class Random {
public:
    explicit Random(std::uint64_t seed);
    // One independent stream per (seed, level, attempt): the puzzles never depend on which
    // thread made them or in which order.
    static Random forStream(std::uint64_t seed, std::uint64_t level, std::uint64_t index);

    std::uint64_t next();
    // Uniform in [0, bound), bound > 0.
    std::uint32_t below(std::uint32_t bound);

    template <typename T>
    void shuffle(std::span<T> items)
    {
        for (std::size_t i = items.size(); i > 1; --i) {
            std::swap(items[i - 1], items[below(static_cast<std::uint32_t>(i))]);
        }
    }

private:
    std::uint64_t state_[4];
};
