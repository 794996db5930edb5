#pragma once

#include "play/rules/CheckSheet.h"

#include <string>

class PuzzleInputs;

// What a screen reader says of the board and the check sheet, in the player's language.

// A mass: its row and column, then its number (and that it is given), its memo digits, or
// that it is blank.
std::string spokenMass(const PuzzleInputs& puzzle, int mass);

// A digit of the check sheet, with its mark when it has one.
std::string spokenCheck(int digit, CheckState state);
