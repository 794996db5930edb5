#pragma once

#include "sudoku/Grid.h"
#include "sudoku/Solver.h"
#include "sudoku/puzzleFile.h"

#include <sqlite3.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

// The puzzle sets the benchmarks run on: the public sets (readPuzzleFile), the hard set kept
// beside them (benchFilePath), the hardest of top1465 by their reference rating, boards made
// from the 17-clue puzzles with fewer givens or none right, and the pool of each level of the
// shipped database (the same files the side-by-side script hands to qqwing).

inline std::string shippedDatabasePath()
{
    const std::string source = __FILE__;
    return source.substr(0, source.rfind("/bench/")) + "/resources/gamedata.db";
}

// A file kept beside the benchmarks, in bench/sudoku/.
inline std::string benchFilePath(const std::string& fileName)
{
    const std::string source = __FILE__;
    return source.substr(0, source.rfind('/') + 1) + fileName;
}

// A reference ratings file of the tests, in tests/data/ratings.
inline std::string ratingsPath(const std::string& fileName)
{
    return std::string(NP_TEST_PUZZLE_DIR) + "/ratings/" + fileName;
}

inline std::vector<Grid> readLevelPool(const std::string& key)
{
    std::vector<Grid> puzzles;
    sqlite3* db = nullptr;
    const std::string uri = "file:" + shippedDatabasePath() + "?immutable=1";
    if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        const std::string sql = "SELECT question FROM questions_data WHERE type = ? ORDER BY id";
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            while (sqlite3_step(statement) == SQLITE_ROW) {
                if (auto grid = Grid::parse(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)))) {
                    puzzles.push_back(*grid);
                }
            }
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return puzzles;
}

// The puzzles of a reference ratings file (tests/data/ratings) rated at least `lowest`.
inline std::vector<Grid> readRatedAtLeast(const std::string& path, double lowest)
{
    std::vector<Grid> puzzles;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        const auto tab = line.find('\t');
        const auto grid = Grid::parse(line.substr(0, tab));
        if (grid && tab != std::string::npos && std::strtod(line.c_str() + tab + 1, nullptr) >= lowest) {
            puzzles.push_back(*grid);
        }
    }
    return puzzles;
}

// Each puzzle with only `keep` of its givens: the others taken from the n-th given on for the
// n-th puzzle, so every given is taken from some. A minimal puzzle left so has many solutions.
inline std::vector<Grid> withFewerGivens(const std::vector<Grid>& puzzles, int keep)
{
    std::vector<Grid> boards;
    for (std::size_t n = 0; n < puzzles.size(); ++n) {
        std::vector<int> givens;
        for (int mass = 0; mass < 81; ++mass) {
            if (puzzles[n].at(mass)) {
                givens.push_back(mass);
            }
        }
        Grid board = puzzles[n];
        const int taken = static_cast<int>(givens.size()) - keep;
        for (int i = 0; i < taken; ++i) {
            board.set(givens[(n + static_cast<std::size_t>(i)) % givens.size()], 0);
        }
        boards.push_back(board);
    }
    return boards;
}

// Each puzzle with one more given that no given clashes with but its solution does not hold, so
// the board has no solution and only the search shows it.
inline std::vector<Grid> withOneWrongGiven(const std::vector<Grid>& puzzles)
{
    std::vector<Grid> boards;
    for (std::size_t n = 0; n < puzzles.size(); ++n) {
        Grid solution;
        if (Solver::countSolutions(puzzles[n], 1, &solution) != 1) {
            continue;
        }
        for (int step = 0; step < 81 * 9; ++step) {
            const int mass = static_cast<int>((n + static_cast<std::size_t>(step)) % 81);
            const int digit = (solution.at(mass) + step / 81) % 9 + 1;
            Grid board = puzzles[n];
            board.set(mass, digit);
            if (!puzzles[n].at(mass) && digit != solution.at(mass) && board.isConsistent()) {
                boards.push_back(board);
                break;
            }
        }
    }
    return boards;
}
