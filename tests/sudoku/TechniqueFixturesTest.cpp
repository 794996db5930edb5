#include "boardHelpers.h"
#include "gradeChecks.h"

#include "sudoku/techniques/techniques.h"

#include "sudoku/houses.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>

namespace {

// Strikes the digit from every mass of the house except the listed ones.
void digitOnlyAt(PencilMarks& marks, int digit, int house, std::initializer_list<int> masses)
{
    for (int mass : houses::cellsOf(house)) {
        if (std::find(masses.begin(), masses.end(), mass) == masses.end()) {
            marks.eliminate(mass, digit);
        }
    }
}

int row(int r) { return houses::rowHouse(r); }
int column(int c) { return houses::columnHouse(c); }
int box(int b) { return houses::boxHouse(b); }

PencilMarks fromGivens(const char* givens) { return PencilMarks(*Grid::parse(givens)); }
PencilMarks open() { return PencilMarks(Grid{}); }

struct Fixture {
    Technique technique;
    std::function<PencilMarks()> build;
    std::vector<Candidate> placed;
    std::vector<Candidate> eliminated;
};

// Every listed digit struck from every listed mass.
std::vector<Candidate> strikes(std::initializer_list<int> masses, std::initializer_list<int> digits)
{
    std::vector<Candidate> result;
    for (int mass : masses) {
        for (int digit : digits) {
            result.push_back({mass, digit});
        }
    }
    return result;
}

// A wing of n masses around the pivot r0c4 {n-1 n}: in row 0 r0c0 {12} then {23}, {34}, ...
// along the columns below (the three masses the row leaves open are in three boxes), and
// r1c4 {1 n}. Only 1 has places that do not all see each other, r0c0 and r1c4; the masses that
// see both lose 1.
constexpr std::array kWingChainColumns{1, 2, 3, 6};

PencilMarks wingBoard(int n)
{
    auto m = open();
    keep(m, rc(0, 0), "12");
    for (int link = 0; link < n - 3; ++link) {
        // The longest set starts with a triple, {234}, so that no XY-chain runs along it.
        const std::string third = n == 7 && link == 0 ? "4" : "";
        keep(m, rc(0, kWingChainColumns[link]), std::to_string(link + 2) + std::to_string(link + 3) + third);
    }
    keep(m, rc(0, 4), std::to_string(n - 1) + std::to_string(n));
    keep(m, rc(1, 4), "1" + std::to_string(n));
    return m;
}

std::vector<Candidate> wingStrikes(int n)
{
    std::vector<Candidate> struck = strikes({rc(1, 0), rc(1, 1), rc(1, 2)}, {1});
    for (int column : {3, 5}) {
        if (std::find(kWingChainColumns.begin(), kWingChainColumns.begin() + n - 3, column) ==
            kWingChainColumns.begin() + n - 3) {
            struck.push_back({rc(0, column), 1});
        }
    }
    return struck;
}

const std::vector<Fixture>& fixtures()
{
    static const std::vector<Fixture> all{
        {Technique::FullHouse,
         [] { return fromGivens("123456780000000000000000000000000000000000000000000000000000000000000000000000000"); },
         {{8, 9}},
         {}},
        {Technique::HiddenSingleBox,
         [] { return fromGivens("000000000000010000000000010010000000000000000000000000001000000000000000000000000"); },
         {{rc(0, 0), 1}},
         {}},
        {Technique::HiddenSingleLine,
         [] { return fromGivens("023456000000000100000000000000000000000000010000000000000000000000000000000000001"); },
         {{rc(0, 0), 1}},
         {}},
        {Technique::NakedSingle,
         [] { return fromGivens("023450000080000000009000000600000000000000000000000000700000000000000000000000000"); },
         {{rc(0, 0), 1}},
         {}},
        {Technique::Pointing,
         [] {
             auto m = open();
             digitOnlyAt(m, 5, box(0), {rc(0, 0), rc(0, 1), rc(0, 2)});
             return m;
         },
         {},
         strikes({rc(0, 3), rc(0, 4), rc(0, 5), rc(0, 6), rc(0, 7), rc(0, 8)}, {5})},
        {Technique::Claiming,
         [] {
             auto m = open();
             digitOnlyAt(m, 5, row(0), {rc(0, 0), rc(0, 1), rc(0, 2)});
             return m;
         },
         {},
         strikes({rc(1, 0), rc(1, 1), rc(1, 2), rc(2, 0), rc(2, 1), rc(2, 2)}, {5})},
        {Technique::NakedPair,
         [] {
             auto m = open();
             keep(m, rc(0, 0), "12");
             keep(m, rc(0, 4), "12");
             return m;
         },
         {},
         strikes({rc(0, 1), rc(0, 2), rc(0, 3), rc(0, 5), rc(0, 6), rc(0, 7), rc(0, 8)}, {1, 2})},
        {Technique::HiddenPair,
         [] {
             auto m = open();
             digitOnlyAt(m, 1, row(0), {rc(0, 0), rc(0, 3)});
             digitOnlyAt(m, 2, row(0), {rc(0, 0), rc(0, 3)});
             return m;
         },
         {},
         strikes({rc(0, 0), rc(0, 3)}, {3, 4, 5, 6, 7, 8, 9})},
        {Technique::NakedTriple,
         [] {
             auto m = open();
             keep(m, rc(0, 0), "12");
             keep(m, rc(0, 3), "23");
             keep(m, rc(0, 6), "13");
             return m;
         },
         {},
         strikes({rc(0, 1), rc(0, 2), rc(0, 4), rc(0, 5), rc(0, 7), rc(0, 8)}, {1, 2, 3})},
        {Technique::HiddenTriple,
         [] {
             auto m = open();
             for (int digit : {1, 2, 3}) {
                 digitOnlyAt(m, digit, row(0), {rc(0, 0), rc(0, 3), rc(0, 6)});
             }
             return m;
         },
         {},
         strikes({rc(0, 0), rc(0, 3), rc(0, 6)}, {4, 5, 6, 7, 8, 9})},
        {Technique::XWing,
         [] {
             auto m = open();
             digitOnlyAt(m, 1, row(0), {rc(0, 2), rc(0, 6)});
             digitOnlyAt(m, 1, row(4), {rc(4, 2), rc(4, 6)});
             return m;
         },
         {},
         strikes({rc(1, 2), rc(2, 2), rc(3, 2), rc(5, 2), rc(6, 2), rc(7, 2), rc(8, 2), rc(1, 6), rc(2, 6), rc(3, 6),
                  rc(5, 6), rc(6, 6), rc(7, 6), rc(8, 6)},
                 {1})},
        {Technique::XYWing,
         [] {
             auto m = open();
             keep(m, rc(0, 0), "12");
             keep(m, rc(0, 4), "13");
             keep(m, rc(4, 0), "23");
             return m;
         },
         {},
         {{rc(4, 4), 3}}},
        {Technique::NakedQuad,
         [] {
             auto m = open();
             keep(m, rc(0, 0), "12");
             keep(m, rc(0, 3), "23");
             keep(m, rc(0, 6), "34");
             keep(m, rc(0, 4), "14");
             return m;
         },
         {},
         strikes({rc(0, 1), rc(0, 2), rc(0, 5), rc(0, 7), rc(0, 8)}, {1, 2, 3, 4})},
        {Technique::HiddenQuad,
         [] {
             auto m = open();
             for (int digit : {1, 2, 3, 4}) {
                 digitOnlyAt(m, digit, row(0), {rc(0, 0), rc(0, 3), rc(0, 6), rc(0, 4)});
             }
             return m;
         },
         {},
         strikes({rc(0, 0), rc(0, 3), rc(0, 4), rc(0, 6)}, {5, 6, 7, 8, 9})},
        {Technique::Swordfish,
         [] {
             auto m = open();
             digitOnlyAt(m, 1, row(0), {rc(0, 0), rc(0, 3)});
             digitOnlyAt(m, 1, row(3), {rc(3, 3), rc(3, 6)});
             digitOnlyAt(m, 1, row(6), {rc(6, 0), rc(6, 6)});
             return m;
         },
         {},
         strikes({rc(1, 0), rc(2, 0), rc(4, 0), rc(5, 0), rc(7, 0), rc(8, 0), rc(1, 3), rc(2, 3), rc(4, 3), rc(5, 3),
                  rc(7, 3), rc(8, 3), rc(1, 6), rc(2, 6), rc(4, 6), rc(5, 6), rc(7, 6), rc(8, 6)},
                 {1})},
        {Technique::UniqueRectangle,
         [] {
             auto m = open();
             keep(m, rc(0, 0), "12");
             keep(m, rc(0, 3), "12");
             keep(m, rc(1, 0), "12");
             for (int digit : {1, 2}) {
                 digitOnlyAt(m, digit, row(0), {rc(0, 0), rc(0, 3)});
                 digitOnlyAt(m, digit, column(0), {rc(0, 0), rc(1, 0)});
                 digitOnlyAt(m, digit, box(0), {rc(0, 0), rc(1, 0)});
             }
             return m;
         },
         {},
         {{rc(1, 3), 1}, {rc(1, 3), 2}}},
        {Technique::UniqueRectangle,  // type 2: the roof's one other digit is the same
         [] {
             auto m = open();
             keep(m, rc(0, 0), "12");
             keep(m, rc(0, 3), "12");
             keep(m, rc(1, 0), "123");
             keep(m, rc(1, 3), "123");
             for (int digit : {1, 2}) {
                 digitOnlyAt(m, digit, row(0), {rc(0, 0), rc(0, 3)});
             }
             return m;
         },
         {},
         strikes({rc(1, 1), rc(1, 2), rc(1, 4), rc(1, 5), rc(1, 6), rc(1, 7), rc(1, 8)}, {3})},
        {Technique::UniqueRectangle,  // type 3: the roof and r2c7 make a naked pair of 3 and 4
         [] {
             auto m = open();
             keep(m, rc(0, 0), "12");
             keep(m, rc(0, 3), "12");
             keep(m, rc(1, 0), "123");
             keep(m, rc(1, 3), "124");
             keep(m, rc(1, 6), "34");
             for (int digit : {1, 2}) {
                 digitOnlyAt(m, digit, row(0), {rc(0, 0), rc(0, 3)});
             }
             return m;
         },
         {},
         strikes({rc(1, 1), rc(1, 2), rc(1, 4), rc(1, 5), rc(1, 7), rc(1, 8)}, {3, 4})},
        {Technique::UniqueRectangle,  // type 4: 1 has no place in row 4 but the roof
         [] {
             auto m = open();
             keep(m, rc(0, 0), "12");
             keep(m, rc(0, 1), "12");
             for (int digit : {1, 2}) {
                 digitOnlyAt(m, digit, row(0), {rc(0, 0), rc(0, 1)});
                 digitOnlyAt(m, digit, box(0), {rc(0, 0), rc(0, 1)});
             }
             digitOnlyAt(m, 1, row(4), {rc(4, 0), rc(4, 1)});
             digitOnlyAt(m, 1, box(3), {rc(4, 0), rc(4, 1)});
             digitOnlyAt(m, 1, column(0), {rc(0, 0), rc(4, 0)});
             digitOnlyAt(m, 1, column(1), {rc(0, 1), rc(4, 1)});
             return m;
         },
         {},
         {{rc(4, 0), 2}, {rc(4, 1), 2}}},
        {Technique::UniqueLoop,  // of six masses, type 1
         [] {
             auto m = open();
             const auto loop = {rc(0, 0), rc(0, 3), rc(1, 3), rc(1, 6), rc(2, 6), rc(2, 0)};
             for (int mass : loop) {
                 if (mass != rc(2, 0)) {
                     keep(m, mass, "12");
                 }
             }
             // The houses of the roof, r2c0, stay open, or a hidden pair would already pin it.
             for (int digit : {1, 2}) {
                 for (int house : {row(0), row(1), column(3), column(6), box(1), box(2)}) {
                     digitOnlyAt(m, digit, house, loop);
                 }
             }
             return m;
         },
         {},
         {{rc(2, 0), 1}, {rc(2, 0), 2}}},
        {Technique::Bug,  // type 1: r1c3 alone holds three digits, and 8 three times in its houses
         [] {
             auto m = fromGivens("075012034403000012009634785004360120731249856006001340002753498948126573357498261");
             keep(m, rc(5, 0), "25");
             keep(m, rc(5, 1), "29");
             return m;
         },
         {{rc(1, 3), 8}},
         {}},
        {Technique::WXYZWing, [] { return wingBoard(4); }, {}, wingStrikes(4)},
        {Technique::VWXYZWing, [] { return wingBoard(5); }, {}, wingStrikes(5)},
        {Technique::UVWXYZWing, [] { return wingBoard(6); }, {}, wingStrikes(6)},
        {Technique::TUVWXYZWing, [] { return wingBoard(7); }, {}, wingStrikes(7)},
        {Technique::XYZWing,
         [] {
             auto m = open();
             keep(m, rc(0, 0), "123");
             keep(m, rc(0, 4), "13");
             keep(m, rc(1, 1), "23");
             return m;
         },
         {},
         {{rc(0, 1), 3}, {rc(0, 2), 3}}},
        {Technique::Jellyfish,
         [] {
             auto m = open();
             // Three places a row, in three boxes: no strong link among them.
             digitOnlyAt(m, 1, row(0), {rc(0, 0), rc(0, 3), rc(0, 6)});
             digitOnlyAt(m, 1, row(3), {rc(3, 0), rc(3, 3), rc(3, 7)});
             digitOnlyAt(m, 1, row(6), {rc(6, 0), rc(6, 3), rc(6, 6)});
             digitOnlyAt(m, 1, row(7), {rc(7, 0), rc(7, 3), rc(7, 7)});
             return m;
         },
         {},
         strikes({rc(1, 0), rc(2, 0), rc(4, 0), rc(5, 0), rc(8, 0), rc(1, 3), rc(2, 3), rc(4, 3), rc(5, 3), rc(8, 3),
                  rc(1, 6), rc(2, 6), rc(4, 6), rc(5, 6), rc(8, 6), rc(1, 7), rc(2, 7), rc(4, 7), rc(5, 7), rc(8, 7)},
                 {1})},
        {Technique::DirectPointing,
         [] {
             auto m = open();
             digitOnlyAt(m, 5, box(0), {rc(0, 0), rc(0, 1), rc(0, 2)});
             digitOnlyAt(m, 5, box(2), {rc(0, 6), rc(0, 7), rc(1, 6)});
             return m;
         },
         {{rc(1, 6), 5}},
         {}},
        {Technique::DirectHiddenPair,
         [] {
             auto m = open();
             digitOnlyAt(m, 1, row(0), {rc(0, 0), rc(0, 3)});
             digitOnlyAt(m, 2, row(0), {rc(0, 0), rc(0, 3)});
             digitOnlyAt(m, 3, row(0), {rc(0, 0), rc(0, 3), rc(0, 8)});
             return m;
         },
         {{rc(0, 8), 3}},
         {}},
        {Technique::Skyscraper,
         [] {
             auto m = open();
             digitOnlyAt(m, 1, row(0), {rc(0, 0), rc(0, 4)});
             digitOnlyAt(m, 1, row(4), {rc(4, 0), rc(4, 5)});
             return m;
         },
         {},
         strikes({rc(1, 5), rc(2, 5), rc(3, 4), rc(5, 4)}, {1})},
        {Technique::TwoStringKite,
         [] {
             auto m = open();
             digitOnlyAt(m, 1, row(0), {rc(0, 1), rc(0, 6)});
             digitOnlyAt(m, 1, column(0), {rc(2, 0), rc(6, 0)});
             return m;
         },
         {},
         {{rc(6, 6), 1}}},
        {Technique::TurbotFish,
         [] {
             auto m = open();
             digitOnlyAt(m, 1, box(0), {rc(0, 0), rc(2, 1)});
             digitOnlyAt(m, 1, column(5), {rc(2, 5), rc(7, 5)});
             return m;
         },
         {},
         {{rc(7, 0), 1}}},
        {Technique::GroupedTwoStrongLinks,
         [] {
             auto m = open();
             digitOnlyAt(m, 1, box(0), {rc(0, 0), rc(2, 1), rc(2, 2)});
             digitOnlyAt(m, 1, row(5), {rc(5, 0), rc(5, 7)});
             return m;
         },
         {},
         {{rc(2, 7), 1}}},
        {Technique::GroupedTwoStrongLinks,  // box 0 split into a row and a column
         [] {
             auto m = open();
             digitOnlyAt(m, 1, box(0), {rc(0, 1), rc(0, 2), rc(1, 0), rc(2, 0)});
             digitOnlyAt(m, 1, row(7), {rc(7, 0), rc(7, 5)});
             return m;
         },
         {},
         {{rc(0, 5), 1}}},
        {Technique::ThreeStrongLinks,
         [] {
             auto m = open();
             digitOnlyAt(m, 1, row(0), {rc(0, 1), rc(0, 4)});
             digitOnlyAt(m, 1, row(4), {rc(4, 4), rc(4, 7)});
             digitOnlyAt(m, 1, row(8), {rc(8, 7), rc(8, 2)});
             return m;
         },
         {},
         strikes({rc(1, 2), rc(2, 2), rc(6, 1), rc(7, 1)}, {1})},
        {Technique::GroupedThreeStrongLinks,
         [] {
             auto m = open();
             digitOnlyAt(m, 1, box(0), {rc(0, 0), rc(2, 1), rc(2, 2)});
             digitOnlyAt(m, 1, row(5), {rc(5, 0), rc(5, 7)});
             digitOnlyAt(m, 1, column(7), {rc(5, 7), rc(7, 7)});
             digitOnlyAt(m, 1, row(7), {rc(7, 7), rc(7, 4)});
             return m;
         },
         {},
         {{rc(2, 4), 1}}},
        {Technique::DirectHiddenTriple,
         [] {
             auto m = open();
             for (int digit : {1, 2, 3}) {
                 digitOnlyAt(m, digit, row(0), {rc(0, 0), rc(0, 3), rc(0, 6)});
             }
             digitOnlyAt(m, 4, row(0), {rc(0, 0), rc(0, 8)});
             return m;
         },
         {{rc(0, 8), 4}},
         {}},
        // Seven bivalue masses in a chain: a forcing chain, whatever easier rung it passes.
        {Technique::ForcingChain,
         [] {
             auto m = open();
             keep(m, rc(0, 0), "12");
             keep(m, rc(0, 4), "23");
             keep(m, rc(4, 4), "34");
             keep(m, rc(4, 8), "45");
             keep(m, rc(8, 8), "56");
             keep(m, rc(8, 3), "67");
             keep(m, rc(1, 3), "17");
             return m;
         },
         {},
         strikes({rc(0, 3), rc(0, 5), rc(1, 0), rc(1, 1), rc(1, 2)}, {1})},
    };
    return all;
}

}  // namespace

// Each fixture is a board on which the technique makes progress and every easier rung of
// the ladder finds nothing, so the grader would reach for exactly this technique.
TEST(TechniqueFixtures, EachTechniqueFindsItsPatternAndNoEasierOneDoes)
{
    std::vector<bool> covered(kTechniqueCount, false);
    for (const auto& fixture : fixtures()) {
        const std::string name(techniqueName(fixture.technique));
        const PencilMarks marks = fixture.build();
        for (int easier = 0; easier < static_cast<int>(fixture.technique); ++easier) {
            EXPECT_FALSE(techniques::find(static_cast<Technique>(easier), marks))
                << techniqueName(static_cast<Technique>(easier)) << " fires on the fixture of " << name;
        }
        const auto step = techniques::find(fixture.technique, marks);
        ASSERT_TRUE(step) << name << " finds nothing on its fixture";
        EXPECT_EQ(step->technique, fixture.technique) << name;
        EXPECT_EQ(sorted(step->placed), sorted(fixture.placed)) << name;
        EXPECT_EQ(sorted(step->eliminated), sorted(fixture.eliminated)) << name;
        covered[static_cast<int>(fixture.technique)] = true;
    }
    for (int t = 0; t < kTechniqueCount; ++t) {
        // Four strong links take the same search as three, one link further. A board on which an
        // aligned triplet exclusion strikes and no easier rung, the forcing chains among them,
        // finds anything is no small board: it is pinned on puzzles (GraderRatingTest.cpp).
        const bool sharesAFixture = static_cast<Technique>(t) == Technique::FourStrongLinks ||
                                    static_cast<Technique>(t) == Technique::AlignedTripletExclusion;
        EXPECT_TRUE(covered[t] || sharesAFixture || isChainRung(static_cast<Technique>(t)))
            << "no fixture for " << techniqueName(static_cast<Technique>(t));
    }
}

// Swapping the pair around a rectangle that spans four boxes breaks every box, so it proves
// nothing; real puzzles seldom show this pattern, so a board pins it down.
TEST(TechniqueFixtures, UniqueRectangleNeedsTwoBoxes)
{
    PencilMarks marks = open();
    for (int mass : {rc(0, 0), rc(0, 4), rc(4, 0)}) {
        keep(marks, mass, "12");
    }
    EXPECT_FALSE(techniques::findUniqueRectangle(marks));
}

// A VWXYZ-Wing costs least with a set of bivalue masses or with one mass holding all five
// digits, most with a mass of three: the set r0c0 {12}, r0c1 {23}, r0c2 {34} and r0c4, the only
// place of 5, which the bivalue mass r1c4 {15} sees.
TEST(TechniqueFixtures, VWXYZWingPriceFollowsTheSetsLargestMass)
{
    const struct {
        const char* digits;
        int price;
    } cases[] = {{"45", 63}, {"345", 64}, {"2345", 63}, {"12345", 62}};
    for (const auto& [digits, price] : cases) {
        PencilMarks marks = open();
        keep(marks, rc(0, 0), "12");
        keep(marks, rc(0, 1), "23");
        keep(marks, rc(0, 2), "34");
        keep(marks, rc(0, 4), digits);
        keep(marks, rc(1, 4), "15");
        const auto step = techniques::findWing(marks, 5);
        ASSERT_TRUE(step) << digits;
        EXPECT_EQ(step->price(), price) << digits;
    }
}
