#include "sudoku/Solver.h"

#include "sudoku/Random.h"
#include "sudoku/houses.h"

#include <array>

namespace {

using Bits = unsigned __int128;

// A table read is cheaper than a variable shift of 128 bits.
constexpr std::array<Bits, 81> kBits = [] {
    std::array<Bits, 81> bits{};
    for (int mass = 0; mass < 81; ++mass) {
        bits[mass] = Bits{1} << mass;
    }
    return bits;
}();

constexpr Bits bit(int mass) { return kBits[mass]; }
constexpr Bits kAllMasses = (Bits{1} << 81) - 1;
constexpr std::uint32_t kAllHouses = (1u << 27) - 1;

int lowestMass(Bits bits)
{
    const auto low = static_cast<std::uint64_t>(bits);
    return low ? __builtin_ctzll(low) : 64 + __builtin_ctzll(static_cast<std::uint64_t>(bits >> 64));
}

int bitCount(std::uint64_t x)
{
    x = x - ((x >> 1) & 0x5555555555555555ull);
    x = (x & 0x3333333333333333ull) + ((x >> 2) & 0x3333333333333333ull);
    x = (x + (x >> 4)) & 0x0f0f0f0f0f0f0f0full;
    return static_cast<int>((x * 0x0101010101010101ull) >> 56);
}

int bitCount(Bits bits)
{
    return bitCount(static_cast<std::uint64_t>(bits)) + bitCount(static_cast<std::uint64_t>(bits >> 64));
}

struct Masks {
    std::array<Bits, 81> peers{};
    std::array<Bits, 27> houses{};
    std::array<std::uint32_t, 81> housesOfMass{};
    // The houses that share a mass with the peers of a mass.
    std::array<std::uint32_t, 81> housesNear{};

    Masks()
    {
        for (int mass = 0; mass < 81; ++mass) {
            for (int peer : houses::peersOf(mass)) {
                peers[mass] |= bit(peer);
            }
        }
        for (int house = 0; house < 27; ++house) {
            for (int mass : houses::cellsOf(house)) {
                houses[house] |= bit(mass);
                housesOfMass[mass] |= 1u << house;
            }
        }
        for (int mass = 0; mass < 81; ++mass) {
            for (int house = 0; house < 27; ++house) {
                if (houses[house] & peers[mass]) {
                    housesNear[mass] |= 1u << house;
                }
            }
        }
    }
};

const Masks& masks()
{
    static const Masks instance;
    return instance;
}

// candidates[d] holds the masses where digit d + 1 may stand; a placed digit keeps its own
// bit, so every house always shows where each digit is or can go.
// settled[d] marks the houses (bit per house) that already hold digit d + 1; changed[d] the
// houses where the places of digit d + 1 shrank since they were last looked at, and
// changedForAll the houses where every digit lost a place.
struct State {
    std::array<Bits, 9> candidates;
    Bits unsolved;
    std::array<std::uint32_t, 9> settled;
    std::array<std::uint32_t, 9> changed;
    std::uint32_t changedForAll;
};

class Search {
public:
    Search(int limit, Grid* solution, Random* random)
        : limit_(limit), solution_(solution), random_(random), masks_(masks())
    {
    }

    int run(const Grid& grid)
    {
        State state;
        state.candidates.fill(kAllMasses);
        state.unsolved = kAllMasses;
        state.settled.fill(0);
        state.changed.fill(0);
        state.changedForAll = kAllHouses;
        for (int mass = 0; mass < 81; ++mass) {
            const int digit = grid.at(mass) - 1;
            if (digit >= 0 && !assign(state, mass, digit)) {
                return 0;
            }
        }
        descend(state);
        return count_;
    }

private:
    bool assign(State& state, int mass, int digit)
    {
        if (!(state.candidates[digit] & bit(mass))) {
            return false;
        }
        for (auto& board : state.candidates) {
            board &= ~bit(mass);
        }
        state.candidates[digit] = (state.candidates[digit] & ~masks_.peers[mass]) | bit(mass);
        state.unsolved &= ~bit(mass);
        state.settled[digit] |= masks_.housesOfMass[mass];
        state.changedForAll |= masks_.housesOfMass[mass];
        state.changed[digit] |= masks_.housesNear[mass];
        return true;
    }

    // Places naked and hidden singles until none is left. False on a contradiction.
    // Leaves in branchMass_ the mass to branch on: a bivalue one if there is any.
    bool propagate(State& state)
    {
        for (;;) {
            Bits ones = 0, twos = 0;
            for (const auto board : state.candidates) {
                const Bits open = board & state.unsolved;
                twos |= ones & open;
                ones |= open;
            }
            if (state.unsolved & ~ones) {
                return false;
            }
            Bits singles = state.unsolved & ~twos;
            if (singles) {
                if (!assignSingles(state, singles)) {
                    return false;
                }
                continue;
            }
            int placed = 0;
            const auto changedForAll = state.changedForAll;
            state.changedForAll = 0;
            for (int digit = 0; digit < 9; ++digit) {
                auto open = (changedForAll | state.changed[digit]) & ~state.settled[digit];
                state.changed[digit] = 0;
                for (; open; open &= open - 1) {
                    const Bits spots = state.candidates[digit] & masks_.houses[__builtin_ctz(open)];
                    if (!spots) {
                        return false;
                    }
                    // A hidden single: the digit has one place left in the house.
                    if (!(spots & (spots - 1))) {
                        assign(state, lowestMass(spots), digit);
                        ++placed;
                    }
                }
            }
            if (placed == 0) {
                const Bits pairs = bivalueMasses(state);
                branchMass_ = pairs ? mostConnected(state, pairs) : fewestCandidates(state);
                return true;
            }
        }
    }

    bool assignSingles(State& state, Bits singles)
    {
        // Digit by digit: a single whose last candidate an earlier one took fails in assign.
        for (int digit = 0; digit < 9; ++digit) {
            for (Bits mine = singles & state.candidates[digit]; mine; mine &= mine - 1) {
                if (!assign(state, lowestMass(mine), digit)) {
                    return false;
                }
            }
        }
        return true;
    }

    static Bits bivalueMasses(const State& state)
    {
        Bits ones = 0, twos = 0, threes = 0;
        for (const auto board : state.candidates) {
            const Bits open = board & state.unsolved;
            threes |= twos & open;
            twos |= ones & open;
            ones |= open;
        }
        return twos & ~threes;
    }

    // The bivalue mass with most open peers: its choice settles most.
    int mostConnected(const State& state, Bits pairs) const
    {
        int best = -1, bestCount = -1;
        for (; pairs; pairs &= pairs - 1) {
            const int mass = lowestMass(pairs);
            const int count = bitCount(masks_.peers[mass] & state.unsolved);
            if (count > bestCount) {
                best = mass;
                bestCount = count;
            }
        }
        return best;
    }

    static int fewestCandidates(const State& state)
    {
        int best = -1, bestCount = 10;
        for (Bits open = state.unsolved; open; open &= open - 1) {
            const int mass = lowestMass(open);
            int count = 0;
            for (const auto board : state.candidates) {
                count += (board & bit(mass)) != 0;
            }
            if (count < bestCount) {
                best = mass;
                bestCount = count;
            }
        }
        return best;
    }

    void descend(State& state)
    {
        if (!propagate(state)) {
            return;
        }
        if (!state.unsolved) {
            record(state);
            return;
        }
        const int mass = branchMass_;
        std::array<int, 9> digits{};
        int options = 0;
        for (int digit = 0; digit < 9; ++digit) {
            if (state.candidates[digit] & bit(mass)) {
                digits[options++] = digit;
            }
        }
        if (random_) {
            random_->shuffle(std::span(digits.data(), options));
        }
        for (int i = 0; i + 1 < options && count_ < limit_; ++i) {
            State next = state;
            assign(next, mass, digits[i]);
            descend(next);
        }
        // The last choice needs no copy: this state is not looked at again.
        if (count_ < limit_) {
            assign(state, mass, digits[options - 1]);
            descend(state);
        }
    }

    void record(const State& state)
    {
        if (++count_ == 1 && solution_) {
            for (int digit = 0; digit < 9; ++digit) {
                for (Bits board = state.candidates[digit]; board; board &= board - 1) {
                    solution_->set(lowestMass(board), digit + 1);
                }
            }
        }
    }

    const int limit_;
    Grid* const solution_;
    Random* const random_;
    const Masks& masks_;
    int count_ = 0;
    int branchMass_ = -1;
};

}  // namespace

int Solver::countSolutions(const Grid& grid, int limit, Grid* solution)
{
    return limit > 0 ? Search(limit, solution, nullptr).run(grid) : 0;
}

bool Solver::solveRandomly(const Grid& grid, Random& random, Grid& solution)
{
    return Search(1, &solution, &random).run(grid) == 1;
}
