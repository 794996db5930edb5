#pragma once

#include "sudoku/Grid.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Reads a puzzle file of one puzzle a line (its first 81 characters: digits, "0" or "." for a
// blank), at most `limit` of them; lines that are no puzzle are passed over. A missing file
// reads as no puzzles.
std::vector<Grid> readPuzzleFile(const std::string& path, std::size_t limit = SIZE_MAX);
