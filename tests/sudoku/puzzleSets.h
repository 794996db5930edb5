#pragma once

#include "sudoku/Grid.h"

#include <fstream>
#include <string>
#include <vector>

// The public puzzle sets: one puzzle a line, 81 characters.
inline std::vector<Grid> readPuzzleSet(const std::string& name, std::size_t limit = SIZE_MAX)
{
    std::vector<Grid> puzzles;
    std::ifstream in(std::string(NP_SHARED_DATA_DIR) + "/puzzles/" + name);
    for (std::string line; puzzles.size() < limit && std::getline(in, line);) {
        if (auto grid = Grid::parse(line.substr(0, 81))) {
            puzzles.push_back(*grid);
        }
    }
    return puzzles;
}
