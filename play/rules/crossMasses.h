#pragma once

#include "sudoku/houses.h"

#include <array>

// The 20 peers of a mass (its cross masses) in the order a move lists them: the row left to
// right, the column top to bottom, then the rest of the box row by row. They are the houses'
// own peers, walked house by house.
std::array<int, houses::kPeers> crossMasses(int mass);
