#include "sudoku/puzzleFile.h"

#include <fstream>

std::vector<Grid> readPuzzleFile(const std::string& path, std::size_t limit)
{
    std::vector<Grid> puzzles;
    std::ifstream in(path);
    for (std::string line; puzzles.size() < limit && std::getline(in, line);) {
        if (auto grid = Grid::parse(line.substr(0, 81))) {
            puzzles.push_back(*grid);
        }
    }
    return puzzles;
}
