// puzzlerate: rates puzzles read from standard input, one a line (81 characters, "0" or "."
// for a blank; anything after them, such as a rating, is left aside), the way puzzlegen rates
// its own.
//
// Every line gets one line out, "<rating> <level> <hardest technique> <tie measure>",
// tab-separated: the rating with one decimal, the level whose band holds it (the givens are not
// held against the puzzle; "beyond" above the last band or when the grader gets stuck), and the
// count of steps that cost nearly as much as the dearest. A line that is not a puzzle with one
// solution gets "-", "not a puzzle", the reason and "-", so the output keeps step with the
// input, and the exit status is 1. With --summary only the count of each level is printed.

#include "sudoku/Grader.h"
#include "sudoku/Level.h"
#include "sudoku/Solver.h"

#include <cstdio>
#include <iostream>
#include <map>
#include <string>
#include <variant>

namespace {

const std::string kNotAPuzzle = "not a puzzle";

std::string levelOf(const Grade& grade)
{
    const auto level = levelOfRating(grade.rating);
    return grade.solved && level ? std::string(level->key) : "beyond";
}

// The puzzle at the head of the line, or why there is none.
std::variant<Grid, std::string> puzzleOf(std::string line)
{
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    if (line.size() < 81) {
        return "shorter than 81 characters";
    }
    const auto grid = Grid::parse(std::string_view(line).substr(0, 81));
    if (!grid) {
        return "a character other than 1-9, 0 or . in the first 81";
    }
    if (!grid->isConsistent()) {
        return "a digit twice in a house";
    }
    switch (Solver::countSolutions(*grid, 2)) {
        case 0:
            return "no solution";
        case 1:
            return *grid;
        default:
            return "more than one solution";
    }
}

}  // namespace

int main(int argc, char** argv)
{
    const char* const usage = "usage: puzzlerate [--summary] < puzzles.txt\n";
    bool summary = false;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (flag == "--help" || flag == "-h") {
            std::fputs(usage, stdout);
            return 0;
        }
        if (flag != "--summary") {
            std::fprintf(stderr, "puzzlerate: unknown option '%s'\n%s", argv[i], usage);
            return 2;
        }
        summary = true;
    }
    std::map<std::string, int> counts;
    int lineNumber = 0;
    for (std::string line; std::getline(std::cin, line);) {
        ++lineNumber;
        const auto puzzle = puzzleOf(line);
        if (const auto* reason = std::get_if<std::string>(&puzzle)) {
            std::fprintf(stderr, "puzzlerate: line %d is not a puzzle with one solution: %s\n", lineNumber,
                         reason->c_str());
            ++counts[kNotAPuzzle];
            if (!summary) {
                std::printf("-\t%s\t%s\t-\n", kNotAPuzzle.c_str(), reason->c_str());
            }
            continue;
        }
        const Grade grade = Grader::grade(std::get<Grid>(puzzle));
        const std::string level = levelOf(grade);
        ++counts[level];
        if (!summary) {
            const std::string hardest(techniqueName(grade.hardest));
            std::printf("%s\t%s\t%s\t%d\n", ratingText(grade.rating).c_str(), level.c_str(), hardest.c_str(),
                        grade.nearHardest);
        }
    }
    if (summary) {
        for (const auto& rule : kLevels) {
            std::printf("%s\t%d\n", std::string(rule.key).c_str(), counts[std::string(rule.key)]);
        }
        std::printf("beyond\t%d\n", counts["beyond"]);
        if (counts.count(kNotAPuzzle)) {
            std::printf("%s\t%d\n", kNotAPuzzle.c_str(), counts[kNotAPuzzle]);
        }
    }
    return counts.count(kNotAPuzzle) ? 1 : 0;
}
