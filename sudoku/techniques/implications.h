#pragma once

#include "sudoku/PencilMarks.h"

#include <array>
#include <bitset>
#include <cstdint>
#include <memory>
#include <vector>

// What one assumption about a candidate forces, followed inference by inference: the engine
// under every chain and forcing chain. A literal says that a mass holds a digit ("on") or
// that it does not ("off"); every literal it derives remembers the literals it rests on, so a
// chain's length can be counted afterwards.
namespace techniques::chaining {

constexpr int kCandidates = 81 * 9;
constexpr int kLiterals = kCandidates * 2;

constexpr int literalOf(int mass, int digit, bool on) { return (mass * 9 + digit - 1) * 2 + (on ? 1 : 0); }
constexpr int massOf(int literal) { return literal / 18; }
constexpr int digitOf(int literal) { return literal / 2 % 9 + 1; }
constexpr bool isOn(int literal) { return literal & 1; }
constexpr int negation(int literal) { return literal ^ 1; }

using Literals = std::bitset<kLiterals>;

// The board a chain reasons on: the open digits of every mass and the open places of every
// digit in every house (bit i for the i-th mass of houses::cellsOf). A settled mass or digit of
// a house has none open.
struct ChainBoard {
    std::array<std::uint16_t, 81> digits{};
    std::array<std::array<std::uint16_t, 9>, 27> places{};

    explicit ChainBoard(const PencilMarks& marks);
    ChainBoard() = default;
};

// Calls visit(mass, digit) for every open candidate of the board.
template <typename Visit>
void forEachCandidate(const ChainBoard& board, Visit visit)
{
    for (int mass = 0; mass < 81; ++mass) {
        for (unsigned digits = board.digits[mass]; digits; digits &= digits - 1) {
            visit(mass, __builtin_ctz(digits) + 1);
        }
    }
}

// Which inferences a chain may use. A digit placed always strikes itself from the other masses
// of its houses.
struct Rules {
    bool cellWeak = true;     // a digit placed strikes the other digits of its mass
    bool cellStrong = true;   // of the two digits of a bivalue mass, one struck places the other
                              // (dynamic: a mass left one digit takes it)
    bool houseStrong = true;  // of the two places of a digit in a house, one struck places the other
                              // (dynamic: always, a house left one place for a digit takes it)
    // Singles counted on the board as the assumption has left it so far, not on the marks alone.
    bool dynamic = false;
    // Pointing and claiming too, on the board as the assumption has left it.
    bool lockedCandidates = false;
    // Above 0: a candidate whose assumption leads to a contradiction by the rules one level
    // down is struck too.
    int nesting = 0;
    // As a level's reasoning inside another: when no candidate contradicts itself, what every
    // digit of a mass or every place of a digit in a house forces is struck too.
    bool cellsAndRegions = false;

    static Rules xChains() { return {false, false, true, false, false, 0}; }
    // One digit, its singles counted as the assumption leaves the board.
    static Rules oneDigitDynamic() { return {false, false, true, true, false, 0}; }
    static Rules xyChains() { return {false, true, false, false, false, 0}; }
    static Rules mixed() { return {}; }
    static Rules cellAndRegionChains() { return {true, true, true, false, false, 0, true}; }
    static Rules dynamicChains() { return {true, true, true, true, false, 0}; }
    static Rules dynamicPlus(int nesting) { return {true, true, true, true, true, nesting}; }
    // The reasoning one level down from dynamicPlus(nesting): plain forcing chains under the
    // first level, cell and region forcing chains too under the second, dynamic ones under the
    // third, then dynamicPlus one level shallower each.
    static Rules nestedIn(int nesting)
    {
        switch (nesting) {
            case 1:
                return mixed();
            case 2:
                return cellAndRegionChains();
            case 3:
                return dynamicChains();
            default:
                return dynamicPlus(nesting - 4);
        }
    }
};

class Implications {
public:
    Implications(const ChainBoard& board, Rules rules);
    ~Implications();
    Implications(const Implications&) = delete;
    Implications& operator=(const Implications&) = delete;

    // Reasons on another board from now on.
    void rebase(const ChainBoard& board);
    // Forgets the last assumption and follows this one until nothing more follows or a
    // contradiction shows.
    void assume(int literal);

    bool derived(int literal) const { return derived_[literal]; }
    const Literals& derivedLiterals() const { return derived_; }
    bool contradicted() const { return contradictionSize_ > 0; }

    // The inferences the literal rests on, back to the assumption (each literal counted once).
    int linksTo(int literal) const;
    int linksToContradiction() const;
    // The literal's first cause, or -1 for the assumption itself (a one-cause chain's way back).
    int cause(int literal) const;
    // The board as the assumption has left it, every placed digit settled.
    ChainBoard boardAfter() const;

private:
    struct State {
        ChainBoard board;
        std::array<bool, 81> settledMasses{};
        std::array<std::uint16_t, 27> settledDigits{};
    };

    void deriveOn(int mass, int digit, const int* parents, int count);
    void deriveOff(int mass, int digit, const int* parents, int count);
    bool record(int literal, const int* parents, int count);
    void contradiction(const int* roots, int count);
    void follow(int literal);
    void followOn(int mass, int digit, int self);
    void followOff(int mass, int digit, int self);
    void checkMass(int mass);
    void checkHouse(int house, int digit);
    bool lockedCandidates();
    bool lockedCandidates(int from, int within, int digit);
    bool nestedContradictions();
    bool nestedCommons(const ChainBoard& now);
    bool strikeCommon(const int* branches, int count);
    void strikeNested(int off, int links);
    void addReasonsOf(const int* roots, int count);
    void addStruckBehind(int literal, int cause);
    void addStruck(int house, int digit);
    void addStruck(int mass);
    void addReason(int literal);
    int countAncestry(const int* roots, int count) const;
    template <typename Visit>
    void forEachAncestor(const int* roots, int count, Visit visit) const;

    State base_;
    const Rules rules_;
    State state_;
    Literals derived_;
    std::array<std::uint16_t, kLiterals> parentStart_{};
    std::array<std::uint16_t, kLiterals> parentCount_{};
    // For a literal struck by a contradiction one level down, the links of that nested chain,
    // which count toward every chain resting on it.
    std::array<std::uint16_t, kLiterals> nestedLinks_{};
    std::array<std::int16_t, kLiterals * 16> parentPool_{};
    int poolSize_ = 0;
    // What a strike from one level down rests on here, gathered before it is recorded.
    std::array<int, kLiterals> reasons_{};
    int reasonCount_ = 0;
    Literals isReason_;
    std::array<std::int16_t, kLiterals> queue_{};
    int queueSize_ = 0;
    std::array<int, 9> contradiction_{};
    int contradictionSize_ = 0;
    std::unique_ptr<Implications> nested_;
    // One level down, what each candidate's placing forced, for the cell and region chains
    // there (none for a candidate that contradicted itself).
    std::vector<Literals> nestedDerived_;
    std::bitset<kCandidates> nestedContradicted_;
};

}  // namespace techniques::chaining
