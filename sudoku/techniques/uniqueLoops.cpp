#include "sudoku/techniques/massSet.h"
#include "sudoku/techniques/stepBuilding.h"
#include "sudoku/techniques/techniques.h"

#include <array>
#include <vector>

namespace techniques {

namespace {

// At most this many masses of a loop hold digits besides the pair, the roof types 1, 3 and 4
// reason about; a roof whose masses all hold the one same digit besides the pair (type 2) may
// be as wide as the loop.
constexpr int kMostRoof = 2;

// A loop of masses that all hold the pair, where every house the loop enters holds exactly two
// of its masses, one at an even place of the loop and one at an odd place. Were the pair all
// they held, its two digits could be swapped along the loop and the puzzle would have two
// solutions; so the roof keeps one of its other digits.
struct DeadlyLoop {
    std::vector<int> masses;
    unsigned pair;
    std::vector<int> roof;
};

bool holdsPair(const PencilMarks& marks, int mass, unsigned pair)
{
    return marks.isEmpty(mass) && (marks.candidates(mass) & pair) == pair;
}

// Walks paths of masses holding the pair, each mass sharing a house with the one before, from
// a start lower than every other mass of the path (so each loop is met from its lowest mass).
template <typename OnLoop>
class LoopSearch {
public:
    LoopSearch(const PencilMarks& marks, unsigned pair, int length, OnLoop& onLoop)
        : marks_(marks), pair_(pair), length_(length), onLoop_(onLoop)
    {
    }

    std::optional<Step> from(int start)
    {
        push(start);
        auto step = extend();
        pop();
        return step;
    }

private:
    std::optional<Step> extend()
    {
        if (static_cast<int>(path_.size()) == length_) {
            return closes() ? onLoop_(DeadlyLoop{path_, pair_, roof_}) : std::nullopt;
        }
        for (int next : houses::peersOf(path_.back())) {
            if (next > path_.front() && holdsPair(marks_, next, pair_) && fits(next)) {
                push(next);
                auto step = extend();
                pop();
                if (step) {
                    return step;
                }
            }
        }
        return std::nullopt;
    }

    bool isRoof(int mass) const { return marks_.candidates(mass) != pair_; }

    bool sharesTheRoofsOneExtra(int mass) const
    {
        unsigned extras = marks_.candidates(mass) & ~pair_;
        for (int roof : roof_) {
            extras |= marks_.candidates(roof) & ~pair_;
        }
        return __builtin_popcount(extras) == 1;
    }

    // A third mass in a house, a second one at the same parity or a third roof mass spoils
    // the loop, unless the roof's masses all hold one same other digit.
    bool fits(int mass) const
    {
        if (isRoof(mass) && static_cast<int>(roof_.size()) >= kMostRoof && !sharesTheRoofsOneExtra(mass)) {
            return false;
        }
        const unsigned parity = 1u << (path_.size() & 1);
        for (int house : houses::housesOf(mass)) {
            if (count_[house] == 2 || (parities_[house] & parity)) {
                return false;
            }
        }
        return true;
    }

    bool closes() const
    {
        if (!houses::sees(path_.back(), path_.front())) {
            return false;
        }
        for (int mass : path_) {
            for (int house : houses::housesOf(mass)) {
                if (count_[house] != 2) {
                    return false;
                }
            }
        }
        return true;
    }

    void push(int mass)
    {
        for (int house : houses::housesOf(mass)) {
            ++count_[house];
            parities_[house] |= 1u << (path_.size() & 1);
        }
        path_.push_back(mass);
        if (isRoof(mass)) {
            roof_.push_back(mass);
        }
    }

    void pop()
    {
        const int mass = path_.back();
        path_.pop_back();
        for (int house : houses::housesOf(mass)) {
            --count_[house];
            parities_[house] &= ~(1u << (path_.size() & 1));
        }
        if (isRoof(mass)) {
            roof_.pop_back();
        }
    }

    const PencilMarks& marks_;
    unsigned pair_;
    int length_;
    OnLoop& onLoop_;
    std::vector<int> path_;
    std::vector<int> roof_;
    std::array<int, houses::kHouses> count_{};
    std::array<unsigned, houses::kHouses> parities_{};
};

unsigned extrasOf(const PencilMarks& marks, int mass, unsigned pair) { return marks.candidates(mass) & ~pair; }

// Type 1: the only roof mass takes neither digit of the pair.
std::optional<Step> loneRoof(const PencilMarks& marks, const DeadlyLoop& loop, Step step)
{
    if (loop.roof.size() != 1) {
        return std::nullopt;
    }
    for (int digit = 1; digit <= 9; ++digit) {
        if (loop.pair & PencilMarks::maskOf(digit)) {
            strike(marks, step, loop.roof[0], digit);
        }
    }
    return ifProgress(std::move(step));
}

// Type 2: every roof mass, two or more, has the same one other digit, so one of them takes it.
std::optional<Step> sharedExtra(const PencilMarks& marks, const DeadlyLoop& loop, Step step)
{
    const unsigned extra = extrasOf(marks, loop.roof[0], loop.pair);
    MassSet roof;
    for (int mass : loop.roof) {
        if (extrasOf(marks, mass, loop.pair) != extra) {
            return std::nullopt;
        }
        roof.set(mass);
    }
    if (loop.roof.size() < 2 || __builtin_popcount(extra) != 1) {
        return std::nullopt;
    }
    forEachMass(seenByAll(roof), [&](int mass) { strike(marks, step, mass, lowestDigit(extra)); });
    return ifProgress(std::move(step));
}

// The houses both roof masses share.
std::vector<int> roofHouses(const DeadlyLoop& loop)
{
    std::vector<int> shared;
    if (loop.roof.size() == 2) {
        for (int house : houses::housesOf(loop.roof[0])) {
            for (int other : houses::housesOf(loop.roof[1])) {
                if (house == other) {
                    shared.push_back(house);
                }
            }
        }
    }
    return shared;
}

int indexIn(int house, int mass)
{
    const auto& cells = houses::cellsOf(house);
    for (int i = 0; i < 9; ++i) {
        if (cells[i] == mass) {
            return i;
        }
    }
    return -1;
}

// Type 4: in a house of the roof, one digit of the pair has no place but the roof, so the roof
// takes it and never the other digit of the pair.
std::optional<Step> lockedInRoof(const PencilMarks& marks, const DeadlyLoop& loop, Step step)
{
    const int a = lowestDigit(loop.pair), b = lowestDigit(loop.pair & (loop.pair - 1));
    for (int house : roofHouses(loop)) {
        const unsigned roofSpots = (1u << indexIn(house, loop.roof[0])) | (1u << indexIn(house, loop.roof[1]));
        for (auto [locked, other] : {std::pair{a, b}, std::pair{b, a}}) {
            if (marks.positions(house, locked) == roofSpots) {
                strike(marks, step, loop.roof[0], other);
                strike(marks, step, loop.roof[1], other);
                return ifProgress(std::move(step));
            }
        }
    }
    return std::nullopt;
}

// Type 3: one roof mass takes one of the roof's other digits, so the roof counts as one mass
// holding them; with others of a house of the roof they make a naked subset there.
std::optional<Step> roofSubset(const PencilMarks& marks, const DeadlyLoop& loop, const Step& step)
{
    const unsigned extras = extrasOf(marks, loop.roof[0], loop.pair) | extrasOf(marks, loop.roof.back(), loop.pair);
    for (int house : roofHouses(loop)) {
        const auto& cells = houses::cellsOf(house);
        unsigned eligible = 0;
        for (int i = 0; i < 9; ++i) {
            const bool inRoof = cells[i] == loop.roof[0] || cells[i] == loop.roof[1];
            if (!inRoof && marks.isEmpty(cells[i])) {
                eligible |= 1u << i;
            }
        }
        for (int size = 1; size <= 3; ++size) {
            auto found = forEachSubset(eligible, size, [&](unsigned subset) -> std::optional<Step> {
                unsigned digits = extras;
                for (int i = 0; i < 9; ++i) {
                    digits |= (subset >> i & 1) ? marks.candidates(cells[i]) : 0;
                }
                if (__builtin_popcount(digits) != size + 1) {
                    return std::nullopt;
                }
                Step subsetStep = step;
                // A subset of three masses or more costs a little more to see.
                subsetStep.rating += size >= 2 ? 1 : 0;
                for (int i = 0; i < 9; ++i) {
                    for (int digit = 1; digit <= 9; ++digit) {
                        if ((eligible >> i & 1) && !(subset >> i & 1) && (digits & PencilMarks::maskOf(digit))) {
                            strike(marks, subsetStep, cells[i], digit);
                        }
                    }
                }
                return ifProgress(std::move(subsetStep));
            });
            if (found) {
                return found;
            }
        }
    }
    return std::nullopt;
}

std::optional<Step> stepOf(const PencilMarks& marks, const DeadlyLoop& loop)
{
    const int length = static_cast<int>(loop.masses.size());
    const Technique technique = length == 4 ? Technique::UniqueRectangle : Technique::UniqueLoop;
    // A longer loop is harder to see: +0.1 for each two masses past the rectangle's four.
    const Step step{technique, {}, {}, techniquePrice(Technique::UniqueRectangle) + (length - 4) / 2};
    if (loop.roof.empty()) {
        return std::nullopt;
    }
    for (auto type : {loneRoof, sharedExtra, lockedInRoof}) {
        if (auto found = type(marks, loop, step)) {
            return found;
        }
    }
    return roofSubset(marks, loop, step);
}

std::optional<Step> findDeadlyLoop(const PencilMarks& marks, std::initializer_list<int> lengths)
{
    auto onLoop = [&](const DeadlyLoop& loop) { return stepOf(marks, loop); };
    for (int a = 1; a <= 9; ++a) {
        for (int b = a + 1; b <= 9; ++b) {
            const unsigned pair = PencilMarks::maskOf(a) | PencilMarks::maskOf(b);
            for (int length : lengths) {
                LoopSearch search(marks, pair, length, onLoop);
                for (int start = 0; start < houses::kMasses; ++start) {
                    if (!holdsPair(marks, start, pair)) {
                        continue;
                    }
                    if (auto step = search.from(start)) {
                        return step;
                    }
                }
            }
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<Step> findUniqueRectangle(const PencilMarks& marks) { return findDeadlyLoop(marks, {4}); }

std::optional<Step> findUniqueLoop(const PencilMarks& marks) { return findDeadlyLoop(marks, {6, 8}); }

}  // namespace techniques
