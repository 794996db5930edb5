#pragma once

#include <array>
#include <cstdint>
#include <vector>

// The memo (pencil-mark) digits of a mass: a set of the digits 1..9 that also keeps the order in
// which they were entered, since the saved memo lists them in that order.
class MemoDigits {
public:
    MemoDigits() = default;
    // The digits in the order given; what is no digit 1..9, or a digit already taken, is left out.
    explicit MemoDigits(const std::vector<int>& digits);

    bool contains(int digit) const { return digit >= 1 && digit <= 9 && (set & bitOf(digit)) != 0; }
    bool empty() const { return count == 0; }
    // The digits in the order entered.
    std::vector<int> digits() const;

    // The memo rule of one input: 0 empties the memo, a digit not yet there is appended at the end,
    // a digit already there is taken out (the rest keep their order).
    void applyInput(int digit);

    bool operator==(const MemoDigits& other) const = default;

private:
    static std::uint16_t bitOf(int digit) { return static_cast<std::uint16_t>(1u << (digit - 1)); }
    void append(int digit);
    void remove(int digit);

    std::array<std::uint8_t, 9> order{};  // the first `count` are the digits, the rest 0
    std::uint8_t count = 0;
    std::uint16_t set = 0;  // bit d - 1 for digit d
};
