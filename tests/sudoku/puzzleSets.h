#pragma once

#include "sudoku/puzzleFile.h"

#include <string>

// The public puzzle sets in tests/data, by file name.
inline std::vector<Grid> readPuzzleSet(const std::string& name, std::size_t limit = SIZE_MAX)
{
    return readPuzzleFile(std::string(NP_TEST_DATA_DIR) + "/data/" + name, limit);
}
