#pragma once

#include <array>
#include <cstdint>

// The mark of a digit on the check sheet; the numbers are those stored.
enum class CheckState : std::uint8_t { None = 0, Check = 1, Batsu = 2 };

// The states of the digits 1..9, digit d at index d - 1.
using CheckStates = std::array<CheckState, 9>;

// The check sheet: a state per digit 1..9, each none, check or batsu (a cross).
class CheckSheet {
public:
    // None for anything but a digit 1..9.
    CheckState getState(int digit) const;
    // Steps the digit's state none -> check -> batsu -> none and returns the new state.
    CheckState changeState(int digit);

    const CheckStates& getStates() const { return states; }
    void restore(const CheckStates& restored) { states = restored; }

private:
    CheckStates states{};
};
