// puzzlerate: grades puzzles read from standard input, one a line (81 characters, "0" or "."
// for a blank), the way puzzlegen grades its own.
//
// Every line gets "<level> <hardest technique> <score> <givens>", where the level is the
// table row of the hardest technique (the givens are not held against the puzzle) or
// "beyond". With --summary only the count of each level is printed.

#include "sudoku/Grader.h"
#include "sudoku/Level.h"
#include "sudoku/Solver.h"

#include <cstdio>
#include <iostream>
#include <map>
#include <string>

namespace {

std::string levelByTechnique(const Grade& grade)
{
    if (!grade.solved) {
        return "beyond";
    }
    for (const auto& rule : kLevels) {
        if (grade.hardest >= rule.easiest && grade.hardest <= rule.hardest) {
            return std::string(rule.key);
        }
    }
    return "beyond";
}

} // namespace

int main(int argc, char** argv)
{
    const std::string flag = argc > 1 ? argv[1] : "";
    if (argc > 2 || (argc == 2 && flag != "--summary")) {
        std::fprintf(stderr, "usage: puzzlerate [--summary] < puzzles.txt\n");
        return flag == "--help" ? 0 : 2;
    }
    const bool summary = flag == "--summary";
    std::map<std::string, int> counts;
    int lineNumber = 0;
    for (std::string line; std::getline(std::cin, line);) {
        ++lineNumber;
        const auto puzzle = Grid::parse(line.substr(0, 81));
        if (!puzzle || !Solver::hasUniqueSolution(*puzzle)) {
            std::fprintf(stderr, "puzzlerate: line %d is not a puzzle with one solution\n", lineNumber);
            ++counts["not a puzzle"];
            continue;
        }
        const Grade grade = Grader::grade(*puzzle);
        const std::string level = levelByTechnique(grade);
        ++counts[level];
        if (!summary) {
            const std::string hardest(techniqueName(grade.hardest));
            std::printf("%s\t%s\t%d\t%d\n", level.c_str(), hardest.c_str(), grade.score, puzzle->givenCount());
        }
    }
    if (summary) {
        for (const auto& rule : kLevels) {
            std::printf("%s\t%d\n", std::string(rule.key).c_str(), counts[std::string(rule.key)]);
        }
        std::printf("beyond\t%d\n", counts["beyond"]);
        if (counts.count("not a puzzle")) {
            std::printf("not a puzzle\t%d\n", counts["not a puzzle"]);
        }
    }
    return 0;
}
