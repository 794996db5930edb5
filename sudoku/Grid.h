#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A 9x9 board of digits, 0 for an empty mass, in mass-index order.
class Grid {
public:
    Grid() = default;

    // Reads 81 characters: "1"-"9" a digit, "0" or "." an empty mass. Anything else fails.
    static std::optional<Grid> parse(std::string_view text);

    // 81 characters, "0" for an empty mass.
    std::string toString() const;

    int at(int mass) const { return digits_[mass]; }
    void set(int mass, int digit) { digits_[mass] = static_cast<std::uint8_t>(digit); }

    int givenCount() const;
    bool isFull() const { return givenCount() == 81; }
    // No digit twice in any row, column or box (empty masses allowed).
    bool isConsistent() const;
    // Every digit of this grid stands at the same mass in the other.
    bool agreesWith(const Grid& other) const;

    bool operator==(const Grid&) const = default;

private:
    std::array<std::uint8_t, 81> digits_{};
};
