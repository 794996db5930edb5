#pragma once

#include "sudoku/puzzleFile.h"

#include <string>

// The public puzzle sets beside the project, by file name.
inline std::vector<Grid> readPuzzleSet(const std::string& name, std::size_t limit = SIZE_MAX)
{
    return readPuzzleFile(std::string(NP_SHARED_DATA_DIR) + "/puzzles/" + name, limit);
}
