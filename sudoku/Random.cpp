#include "sudoku/Random.h"

namespace {

std::uint64_t splitMix(std::uint64_t& x)
{
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

std::uint64_t rotateLeft(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

Random::Random(std::uint64_t seed)
{
    for (auto& word : state_) {
        word = splitMix(seed);
    }
}

Random Random::forStream(std::uint64_t seed, std::uint64_t level, std::uint64_t index)
{
    std::uint64_t mix = seed;
    const std::uint64_t a = splitMix(mix);
    mix ^= level * 0xd1b54a32d192ed03ull;
    const std::uint64_t b = splitMix(mix);
    mix ^= index * 0xaef17502108ef2d9ull;
    return Random(a ^ rotateLeft(b, 17) ^ splitMix(mix));
}

std::uint64_t Random::next()
{
    const std::uint64_t result = rotateLeft(state_[1] * 5, 7) * 9;
    const std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = rotateLeft(state_[3], 45);
    return result;
}

std::uint32_t Random::below(std::uint32_t bound)
{
    // Rejection keeps the draw exactly uniform.
    const std::uint32_t limit = static_cast<std::uint32_t>(-bound) % bound;
    for (;;) {
        const std::uint64_t product = (next() >> 32) * bound;
        if (static_cast<std::uint32_t>(product) >= limit) {
            return static_cast<std::uint32_t>(product >> 32);
        }
    }
}
