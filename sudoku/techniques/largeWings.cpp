#include "sudoku/techniques/massSet.h"
#include "sudoku/techniques/stepBuilding.h"
#include "sudoku/techniques/techniques.h"

#include <array>
#include <cstdlib>

namespace techniques {

namespace {

Technique wingOfSize(int masses)
{
    switch (masses) {
        case 4:
            return Technique::WXYZWing;
        case 5:
            return Technique::VWXYZWing;
        case 6:
            return Technique::UVWXYZWing;
        default:
            return Technique::TUVWXYZWing;
    }
}

// The VWXYZ-Wing is easiest with a set of bivalue masses or with one mass holding nearly all
// the set's digits, hardest between; the others cost the same whatever their shape.
int wingPrice(int masses, int largestMass)
{
    const int base = techniquePrice(wingOfSize(masses));
    return masses == 5 ? base + 2 - std::abs(3 - largestMass) : base;
}

// n - 1 masses of one house holding n digits between them, each at least two.
struct AlmostLockedSet {
    MassSet masses;
    unsigned digits = 0;
    int largestMass = 0;
};

MassSet placesOf(const PencilMarks& marks, const MassSet& masses, int digit)
{
    MassSet places;
    forEachMass(masses, [&](int mass) { places.set(mass, marks.has(mass, digit)); });
    return places;
}

// Every mass of the places sees the mass.
bool allSee(const MassSet& places, int mass) { return (places & ~peerSet(mass)).none(); }

class WingSearch {
public:
    WingSearch(const PencilMarks& marks, int masses) : marks_(marks), masses_(masses) {}

    // The cheapest wing on the board, the first found of that price.
    std::optional<Step> run()
    {
        for (int house = 0; house < houses::kHouses; ++house) {
            unsigned open = 0;
            const auto& cells = houses::cellsOf(house);
            for (int i = 0; i < 9; ++i) {
                open |= marks_.isEmpty(cells[i]) && marks_.candidateCount(cells[i]) >= 2 ? 1u << i : 0;
            }
            forEachSubset(open, masses_ - 1, [&](unsigned chosen) {
                tryTheSet(cells, chosen);
                return std::optional<Step>{};
            });
        }
        return best_;
    }

private:
    void tryTheSet(const std::array<int, 9>& cells, unsigned chosen)
    {
        AlmostLockedSet set;
        for (unsigned rest = chosen; rest; rest &= rest - 1) {
            const int mass = cells[__builtin_ctz(rest)];
            set.masses.set(mass);
            set.digits |= marks_.candidates(mass);
            set.largestMass = std::max(set.largestMass, marks_.candidateCount(mass));
        }
        const int price = wingPrice(masses_, set.largestMass);
        if (__builtin_popcount(set.digits) != masses_ || (best_ && price >= best_->rating)) {
            return;
        }
        for (int wing = 0; wing < houses::kMasses; ++wing) {
            const unsigned pair = marks_.candidates(wing);
            if (!set.masses[wing] && isBivalue(marks_, wing) && (pair & ~set.digits) == 0) {
                tryTheWing(set, wing, lowestDigit(pair), lowestDigit(pair & (pair - 1)), price);
            }
        }
    }

    // The bivalue mass holds x or z. Where every place of x in the set sees it (x is linked),
    // the set holds at most one of x and the wing's digit: if the wing is not z, the set is z.
    // Where z is linked too, the wing and the set share x and z and the set's other digits are
    // locked in it.
    void tryTheWing(const AlmostLockedSet& set, int wing, int x, int z, int price)
    {
        const bool xLinked = allSee(placesOf(marks_, set.masses, x), wing);
        const bool zLinked = allSee(placesOf(marks_, set.masses, z), wing);
        if (!xLinked && !zLinked) {
            return;
        }
        Step step{wingOfSize(masses_), {}, {}, price};
        MassSet pattern = set.masses;
        pattern.set(wing);
        const auto strikeAround = [&](int digit, MassSet places) {
            forEachMass(seenByAll(places) & ~pattern, [&](int mass) { strike(marks_, step, mass, digit); });
        };
        const auto strikeWithTheWing = [&](int digit) {
            MassSet places = placesOf(marks_, set.masses, digit);
            places.set(wing);
            strikeAround(digit, places);
        };
        if (!xLinked || !zLinked) {
            strikeWithTheWing(xLinked ? z : x);
        } else {
            strikeWithTheWing(x);
            strikeWithTheWing(z);
            const unsigned others = set.digits & ~PencilMarks::maskOf(x) & ~PencilMarks::maskOf(z);
            for (unsigned rest = others; rest; rest &= rest - 1) {
                strikeAround(lowestDigit(rest), placesOf(marks_, set.masses, lowestDigit(rest)));
            }
        }
        if (auto found = ifProgress(std::move(step))) {
            best_ = std::move(found);
        }
    }

    const PencilMarks& marks_;
    const int masses_;
    std::optional<Step> best_;
};

}  // namespace

// A wing of n masses: an almost locked set of n - 1 masses in one house holding n digits,
// and a bivalue mass holding two of them, {x z}, where every place of x in the set sees the
// bivalue mass. One of x and z is in the bivalue mass, so at most one x for the set: its n - 1
// masses hold n - 1 of its digits and z is the other if the bivalue mass is not z. No mass
// that sees every z of the set and the bivalue mass takes z.
std::optional<Step> findWing(const PencilMarks& marks, int masses) { return WingSearch(marks, masses).run(); }

}  // namespace techniques
