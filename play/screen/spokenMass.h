#pragma once

#include <string>

class PuzzleInputs;

// What a screen reader says of a mass, in the player's language: its row and column, then its
// number (and that it is given), its memo digits, or that it is blank.
std::string spokenMass(const PuzzleInputs& puzzle, int mass);
