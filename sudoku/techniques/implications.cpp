#include "sudoku/techniques/implications.h"

#include "sudoku/bitScan.h"
#include "sudoku/houses.h"

#include <algorithm>

namespace techniques::chaining {

namespace {

// Where the mass stands among the nine of the house (houses::cellsOf order).
constexpr int indexIn(int house, int mass)
{
    if (house < 9) {
        return houses::columnOf(mass);
    }
    if (house < 18) {
        return houses::rowOf(mass);
    }
    return houses::rowOf(mass) % 3 * 3 + houses::columnOf(mass) % 3;
}

constexpr unsigned bitOf(int digit) { return 1u << (digit - 1); }

// For two houses, the places of the first that lie in the second too.
struct Overlaps {
    std::array<std::array<std::uint16_t, 27>, 27> mask{};

    Overlaps()
    {
        for (int from = 0; from < houses::kHouses; ++from) {
            for (int within = 0; within < houses::kHouses; ++within) {
                for (int i = 0; i < 9; ++i) {
                    const auto& others = houses::housesOf(houses::cellsOf(from)[i]);
                    if (others[0] == within || others[1] == within || others[2] == within) {
                        mask[from][within] |= static_cast<std::uint16_t>(1u << i);
                    }
                }
            }
        }
    }
};

const Overlaps& overlaps()
{
    static const Overlaps instance;
    return instance;
}

}  // namespace

// Calls visit(literal) once for each of the roots and every literal they rest on.
template <typename Visit>
void Implications::forEachAncestor(const int* roots, int count, Visit visit) const
{
    Literals seen;
    std::array<std::int16_t, kLiterals> stack;
    int size = 0;
    auto push = [&](int literal) {
        if (!seen[literal]) {
            seen[literal] = true;
            stack[size++] = static_cast<std::int16_t>(literal);
        }
    };
    for (int i = 0; i < count; ++i) {
        push(roots[i]);
    }
    while (size > 0) {
        const int literal = stack[--size];
        visit(literal);
        for (int i = 0; i < parentCount_[literal]; ++i) {
            push(parentPool_[parentStart_[literal] + i]);
        }
    }
}

ChainBoard::ChainBoard(const PencilMarks& marks)
{
    for (int mass = 0; mass < houses::kMasses; ++mass) {
        digits[mass] = static_cast<std::uint16_t>(marks.isEmpty(mass) ? marks.candidates(mass) : 0);
    }
    for (int house = 0; house < houses::kHouses; ++house) {
        for (int digit = 1; digit <= 9; ++digit) {
            places[house][digit - 1] = static_cast<std::uint16_t>(marks.positions(house, digit));
        }
    }
}

Implications::Implications(const ChainBoard& board, Rules rules) : rules_(rules) { rebase(board); }

Implications::~Implications() = default;

void Implications::rebase(const ChainBoard& board)
{
    base_ = State{board, {}, {}};
    for (int mass = 0; mass < houses::kMasses; ++mass) {
        base_.settledMasses[mass] = board.digits[mass] == 0;
    }
    for (int house = 0; house < houses::kHouses; ++house) {
        for (int digit = 1; digit <= 9; ++digit) {
            if (board.places[house][digit - 1] == 0) {
                base_.settledDigits[house] |= static_cast<std::uint16_t>(bitOf(digit));
            }
        }
    }
}

void Implications::assume(int literal)
{
    state_ = base_;
    derived_.reset();
    poolSize_ = 0;
    queueSize_ = 0;
    contradictionSize_ = 0;
    if (isOn(literal)) {
        deriveOn(massOf(literal), digitOf(literal), nullptr, 0);
    } else {
        deriveOff(massOf(literal), digitOf(literal), nullptr, 0);
    }
    // One-cause chains go on past a contradiction: every literal they reach still follows from
    // the assumption, and a chain to the assumption's own negation may lie beyond it.
    int head = 0;
    while (!(contradicted() && rules_.dynamic)) {
        if (head < queueSize_) {
            follow(queue_[head++]);
        } else if (!(rules_.lockedCandidates && lockedCandidates()) &&
                   !(rules_.nesting > 0 && nestedContradictions())) {
            break;
        }
    }
}

bool Implications::record(int literal, const int* parents, int count)
{
    if (derived_[literal]) {
        return false;
    }
    derived_[literal] = true;
    if (poolSize_ + count > static_cast<int>(parentPool_.size())) {
        count = 0;  // a chain too wide to keep all its causes stands on its own
    }
    parentStart_[literal] = static_cast<std::uint16_t>(poolSize_);
    parentCount_[literal] = static_cast<std::uint16_t>(count);
    nestedLinks_[literal] = 0;
    for (int i = 0; i < count; ++i) {
        parentPool_[poolSize_++] = static_cast<std::int16_t>(parents[i]);
    }
    queue_[queueSize_++] = static_cast<std::int16_t>(literal);
    if (derived_[negation(literal)]) {
        const int roots[] = {literal, negation(literal)};
        contradiction(roots, 2);
    }
    return true;
}

void Implications::contradiction(const int* roots, int count)
{
    if (contradicted()) {
        return;
    }
    for (int i = 0; i < count; ++i) {
        contradiction_[i] = roots[i];
    }
    contradictionSize_ = count;
}

void Implications::deriveOn(int mass, int digit, const int* parents, int count)
{
    if (!record(literalOf(mass, digit, true), parents, count)) {
        return;
    }
    state_.settledMasses[mass] = true;
    for (int house : houses::housesOf(mass)) {
        state_.settledDigits[house] |= static_cast<std::uint16_t>(bitOf(digit));
    }
}

void Implications::deriveOff(int mass, int digit, const int* parents, int count)
{
    if (!record(literalOf(mass, digit, false), parents, count)) {
        return;
    }
    state_.board.digits[mass] &= static_cast<std::uint16_t>(~bitOf(digit));
    for (int house : houses::housesOf(mass)) {
        state_.board.places[house][digit - 1] &= static_cast<std::uint16_t>(~(1u << indexIn(house, mass)));
    }
}

void Implications::follow(int literal)
{
    const int mass = massOf(literal);
    const int digit = digitOf(literal);
    if (isOn(literal)) {
        followOn(mass, digit, literal);
    } else {
        followOff(mass, digit, literal);
    }
}

void Implications::followOn(int mass, int digit, int self)
{
    if (rules_.cellWeak) {
        for (unsigned others = state_.board.digits[mass] & ~bitOf(digit); others; others &= others - 1) {
            deriveOff(mass, __builtin_ctz(others) + 1, &self, 1);
        }
    }
    for (int peer : houses::peersOf(mass)) {
        if (state_.board.digits[peer] & bitOf(digit)) {
            deriveOff(peer, digit, &self, 1);
        }
    }
}

void Implications::followOff(int mass, int digit, int self)
{
    if (rules_.dynamic) {
        if (rules_.cellStrong) {
            checkMass(mass);
        }
        for (int house : houses::housesOf(mass)) {
            checkHouse(house, digit);
        }
        return;
    }
    const unsigned digits = base_.board.digits[mass];
    if (rules_.cellStrong && __builtin_popcount(digits) == 2) {
        deriveOn(mass, __builtin_ctz(digits & ~bitOf(digit)) + 1, &self, 1);
    }
    if (!rules_.houseStrong) {
        return;
    }
    for (int house : houses::housesOf(mass)) {
        const unsigned places = base_.board.places[house][digit - 1];
        if (__builtin_popcount(places) == 2) {
            const unsigned other = places & ~(1u << indexIn(house, mass));
            deriveOn(houses::cellsOf(house)[__builtin_ctz(other)], digit, &self, 1);
        }
    }
}

// A mass left one digit takes it; a mass left none is a contradiction. Either rests on every
// digit struck from it.
void Implications::checkMass(int mass)
{
    if (state_.settledMasses[mass]) {
        return;
    }
    const unsigned open = state_.board.digits[mass];
    if (open & (open - 1)) {
        return;
    }
    int parents[9];
    int count = 0;
    for (unsigned struck = base_.board.digits[mass] & ~open; struck; struck &= struck - 1) {
        parents[count++] = literalOf(mass, __builtin_ctz(struck) + 1, false);
    }
    if (open == 0) {
        contradiction(parents, count);
    } else {
        deriveOn(mass, __builtin_ctz(open) + 1, parents, count);
    }
}

// The same for the places of a digit in a house.
void Implications::checkHouse(int house, int digit)
{
    if (state_.settledDigits[house] & bitOf(digit)) {
        return;
    }
    const unsigned open = state_.board.places[house][digit - 1];
    if (open & (open - 1)) {
        return;
    }
    const auto& cells = houses::cellsOf(house);
    int parents[9];
    int count = 0;
    for (unsigned struck = base_.board.places[house][digit - 1] & ~open; struck; struck &= struck - 1) {
        parents[count++] = literalOf(cells[__builtin_ctz(struck)], digit, false);
    }
    if (open == 0) {
        contradiction(parents, count);
    } else {
        deriveOn(cells[__builtin_ctz(open)], digit, parents, count);
    }
}

bool Implications::lockedCandidates()
{
    bool found = false;
    for (int box = 18; box < houses::kHouses; ++box) {
        for (int line = 0; line < 18; ++line) {
            if (overlaps().mask[box][line] == 0) {
                continue;
            }
            for (int digit = 1; digit <= 9; ++digit) {
                found |= lockedCandidates(box, line, digit);
                found |= lockedCandidates(line, box, digit);
            }
        }
    }
    return found;
}

// When every open place of the digit in one house lies in another, the digit leaves the rest
// of the other; that rests on the places of the first house already struck.
bool Implications::lockedCandidates(int from, int within, int digit)
{
    const unsigned open = state_.board.places[from][digit - 1];
    const unsigned inside = overlaps().mask[from][within];
    if (open == 0 || (open & ~inside) || (state_.settledDigits[from] & bitOf(digit))) {
        return false;
    }
    const unsigned outside = state_.board.places[within][digit - 1] & ~overlaps().mask[within][from];
    if (outside == 0) {
        return false;
    }
    int parents[9];
    int count = 0;
    for (unsigned struck = base_.board.places[from][digit - 1] & ~inside; struck; struck &= struck - 1) {
        parents[count++] = literalOf(houses::cellsOf(from)[__builtin_ctz(struck)], digit, false);
    }
    for (unsigned strike = outside; strike; strike &= strike - 1) {
        deriveOff(houses::cellsOf(within)[__builtin_ctz(strike)], digit, parents, count);
    }
    return true;
}

// Every open candidate whose own assumption, one level down, contradicts itself is struck.
bool Implications::nestedContradictions()
{
    const ChainBoard now = boardAfter();
    if (!nested_) {
        nested_ = std::make_unique<Implications>(now, Rules::nestedIn(rules_.nesting));
    } else {
        nested_->rebase(now);
    }
    const bool commons = nested_->rules_.cellsAndRegions;
    if (commons && nestedDerived_.empty()) {
        nestedDerived_.resize(kCandidates);
    }
    bool found = false;
    for (int mass = 0; mass < houses::kMasses && !contradicted(); ++mass) {
        for (unsigned open = now.digits[mass]; open; open &= open - 1) {
            const int digit = __builtin_ctz(open) + 1;
            nested_->assume(literalOf(mass, digit, true));
            const int off = literalOf(mass, digit, false);
            if (commons) {
                nestedContradicted_[off / 2] = nested_->contradicted();
                nestedDerived_[off / 2] = nested_->derivedLiterals();
            }
            if (nested_->contradicted() && !derived_[off]) {
                addReasonsOf(nested_->contradiction_.data(), nested_->contradictionSize_);
                strikeNested(off, nested_->linksToContradiction());
                found = true;
            }
        }
    }
    return found || (commons && !contradicted() && nestedCommons(now));
}

// A strike from one level down rests on what this chain struck that the chain there used
// (gathered in reasons_).
void Implications::strikeNested(int off, int links)
{
    deriveOff(massOf(off), digitOf(off), reasons_.data(), reasonCount_);
    nestedLinks_[off] = static_cast<std::uint16_t>(std::min(links + 1, 0xffff));
    reasonCount_ = 0;
    isReason_.reset();
}

// Adds to the reasons what this chain struck that the nested chain to those roots rests on:
// for every single it took (and a mass or house it left empty), what this chain struck from
// that mass, or from the digit's places in that house.
void Implications::addReasonsOf(const int* roots, int count)
{
    const Implications& inner = *nested_;
    if (count >= 2 && !isOn(roots[0]) && !isOn(roots[1])) {
        addStruckBehind(roots[0], roots[1]);  // a mass or house left empty
    }
    inner.forEachAncestor(roots, count, [&](int literal) {
        if (isOn(literal) && inner.cause(literal) >= 0) {
            addStruckBehind(literal, inner.cause(literal));
        }
    });
}

// A literal one level down that follows from a strike in its mass rests on that mass; one
// that follows from a strike elsewhere, on the digit's places in the house they share.
void Implications::addStruckBehind(int literal, int cause)
{
    const int mass = massOf(literal);
    if (massOf(cause) == mass) {
        addStruck(mass);
        return;
    }
    const auto& others = houses::housesOf(massOf(cause));
    for (int house : houses::housesOf(mass)) {
        if (others[0] == house || others[1] == house || others[2] == house) {
            addStruck(house, digitOf(literal));
            return;
        }
    }
}

void Implications::addStruck(int mass)
{
    for (unsigned struck = base_.board.digits[mass] & ~state_.board.digits[mass]; struck; struck &= struck - 1) {
        addReason(literalOf(mass, __builtin_ctz(struck) + 1, false));
    }
}

void Implications::addStruck(int house, int digit)
{
    const unsigned struck = base_.board.places[house][digit - 1] & ~state_.board.places[house][digit - 1];
    for (unsigned places = struck; places; places &= places - 1) {
        addReason(literalOf(houses::cellsOf(house)[__builtin_ctz(places)], digit, false));
    }
}

void Implications::addReason(int literal)
{
    if (!isReason_[literal]) {
        isReason_[literal] = true;
        reasons_[reasonCount_++] = literal;
    }
}

// What every digit of a mass, or every place of a digit in a house, forces one level down is
// struck: a cell or region forcing chain inside this one. Of three or more only: two are a
// strong link, which the chains there follow already.
bool Implications::nestedCommons(const ChainBoard& now)
{
    bool found = false;
    int branches[9];
    for (int mass = 0; mass < houses::kMasses; ++mass) {
        int count = 0;
        for (unsigned open = now.digits[mass]; open; open &= open - 1) {
            branches[count++] = literalOf(mass, __builtin_ctz(open) + 1, true);
        }
        found |= count >= 3 && strikeCommon(branches, count);
    }
    for (int house = 0; house < houses::kHouses; ++house) {
        for (int digit = 1; digit <= 9; ++digit) {
            int count = 0;
            for (unsigned open = now.places[house][digit - 1]; open; open &= open - 1) {
                branches[count++] = literalOf(houses::cellsOf(house)[__builtin_ctz(open)], digit, true);
            }
            found |= count >= 3 && strikeCommon(branches, count);
        }
    }
    return found;
}

// Strikes every open candidate that each branch (a candidate placed, one level down) strikes,
// priced by the links of all the branches, each counted from the mass or house it starts at.
bool Implications::strikeCommon(const int* branches, int count)
{
    Literals common;
    common.set();
    for (int i = 0; i < count && common.any(); ++i) {
        if (nestedContradicted_[branches[i] / 2]) {
            return false;
        }
        common &= nestedDerived_[branches[i] / 2];
    }
    bool found = false;
    forEachSetBit(common, [&](std::size_t bit) {
        const int literal = static_cast<int>(bit);
        if (isOn(literal) || derived_[literal]) {
            return;
        }
        int links = 0;
        for (int i = 0; i < count; ++i) {
            nested_->assume(branches[i]);
            links += nested_->linksTo(literal) + 1;
            addReasonsOf(&literal, 1);
        }
        if (count >= 2) {
            addStruckBehind(branches[0], branches[1]);  // the mass or house the branches cover
        }
        strikeNested(literal, links);
        found = true;
    });
    return found;
}

ChainBoard Implications::boardAfter() const
{
    ChainBoard board = state_.board;
    for (int mass = 0; mass < houses::kMasses; ++mass) {
        if (!state_.settledMasses[mass] || base_.settledMasses[mass]) {
            continue;
        }
        for (unsigned digits = base_.board.digits[mass]; digits; digits &= digits - 1) {
            const int digit = __builtin_ctz(digits) + 1;
            if (derived_[literalOf(mass, digit, true)]) {
                board.digits[mass] = 0;
                for (int house : houses::housesOf(mass)) {
                    board.places[house][digit - 1] = 0;
                }
            }
        }
    }
    return board;
}

int Implications::cause(int literal) const
{
    return parentCount_[literal] > 0 ? parentPool_[parentStart_[literal]] : -1;
}

int Implications::countAncestry(const int* roots, int count) const
{
    int nodes = 0;
    forEachAncestor(roots, count, [&](int literal) { nodes += 1 + nestedLinks_[literal]; });
    return nodes;
}

// Links are the inferences: every literal but the assumption itself.
int Implications::linksTo(int literal) const { return countAncestry(&literal, 1) - 1; }

int Implications::linksToContradiction() const { return countAncestry(contradiction_.data(), contradictionSize_) - 1; }

}  // namespace techniques::chaining
