#include "sudoku/techniques/massSet.h"
#include "sudoku/techniques/stepBuilding.h"
#include "sudoku/techniques/techniques.h"

#include <array>
#include <span>
#include <vector>

namespace techniques {

namespace {

constexpr int kBaseMasses = 3;

// The masses the search may take as a base, and for each mass its excluders: the peers holding
// two or three digits, one of which some choice of the three bases would leave empty.
struct Bases {
    MassSet usable;
    std::array<MassSet, houses::kMasses> excluders;

    explicit Bases(const PencilMarks& marks)
    {
        for (int mass = 0; mass < houses::kMasses; ++mass) {
            if (!marks.isEmpty(mass) || marks.candidateCount(mass) < 2) {
                continue;
            }
            bool nextToASingle = false;
            for (int peer : houses::peersOf(mass)) {
                const int count = marks.isEmpty(peer) ? marks.candidateCount(peer) : 0;
                nextToASingle |= count == 1;
                excluders[mass].set(peer, count >= 2 && count <= kBaseMasses);
            }
            usable.set(mass, !nextToASingle && excluders[mass].any());
        }
    }
};

// The digits of each base that some choice of the three, one digit each, allows: no two bases
// that see each other take the same digit, and no common excluder is left without a digit.
std::array<unsigned, kBaseMasses> allowedDigits(const PencilMarks& marks, const std::array<int, kBaseMasses>& base,
                                                std::span<const unsigned> excluderDigits)
{
    std::array<unsigned, kBaseMasses> allowed{};
    const bool abSee = houses::sees(base[0], base[1]), acSee = houses::sees(base[0], base[2]),
               bcSee = houses::sees(base[1], base[2]);
    for (unsigned a = marks.candidates(base[0]); a; a &= a - 1) {
        const unsigned da = a & -a;
        for (unsigned b = marks.candidates(base[1]); b; b &= b - 1) {
            const unsigned db = b & -b;
            if (abSee && da == db) {
                continue;
            }
            for (unsigned c = marks.candidates(base[2]); c; c &= c - 1) {
                const unsigned dc = c & -c;
                if ((acSee && da == dc) || (bcSee && db == dc)) {
                    continue;
                }
                const unsigned chosen = da | db | dc;
                bool emptiesAnExcluder = false;
                for (unsigned digits : excluderDigits) {
                    emptiesAnExcluder |= (digits & ~chosen) == 0;
                }
                if (!emptiesAnExcluder) {
                    allowed[0] |= da;
                    allowed[1] |= db;
                    allowed[2] |= dc;
                }
            }
        }
    }
    return allowed;
}

std::optional<Step> excludeOn(const PencilMarks& marks, const Bases& bases, const std::array<int, kBaseMasses>& base)
{
    const MassSet common = bases.excluders[base[0]] & bases.excluders[base[1]] & bases.excluders[base[2]];
    if (common.count() < 2) {
        return std::nullopt;
    }
    // Common excluders are peers of every base, so a mass's peers hold them all.
    std::array<unsigned, houses::kPeers> excluderDigits;
    int excluders = 0;
    forEachMass(common, [&](int mass) { excluderDigits[excluders++] = marks.candidates(mass); });
    const auto allowed = allowedDigits(marks, base, std::span(excluderDigits.data(), excluders));
    Step step{Technique::AlignedTripletExclusion, {}, {}};
    for (int i = 0; i < kBaseMasses; ++i) {
        for (unsigned struck = marks.candidates(base[i]) & ~allowed[i]; struck; struck &= struck - 1) {
            strike(marks, step, base[i], lowestDigit(struck));
        }
    }
    return ifProgress(std::move(step));
}

}  // namespace

// Three masses, any two of them and a third from beside either, whose digits, taken one each,
// must leave every mass seeing all three (holding at most three digits) a digit of its own and
// may not repeat between two that see each other: a digit of a base that no such choice allows
// is struck.
std::optional<Step> findAlignedTripletExclusion(const PencilMarks& marks)
{
    const Bases bases(marks);
    std::vector<int> usable;
    forEachMass(bases.usable, [&](int mass) { usable.push_back(mass); });
    for (std::size_t i = 0; i < usable.size(); ++i) {
        for (std::size_t j = i + 1; j < usable.size(); ++j) {
            const int a = usable[i], b = usable[j];
            MassSet third = (bases.excluders[a] | bases.excluders[b]) & bases.usable;
            third.reset(a);
            third.reset(b);
            std::optional<Step> step;
            forEachMass(third, [&](int c) {
                if (!step) {
                    step = excludeOn(marks, bases, {a, b, c});
                }
            });
            if (step) {
                return step;
            }
        }
    }
    return std::nullopt;
}

}  // namespace techniques
