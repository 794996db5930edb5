#include "sudoku/Grader.h"

#include "sudoku/PencilMarks.h"
#include "sudoku/techniques/techniques.h"

#include <algorithm>

namespace {

std::optional<Step> nextStep(const PencilMarks& marks, Technique ceiling)
{
    for (int rung = 0; rung <= static_cast<int>(ceiling); ++rung) {
        if (auto step = techniques::find(static_cast<Technique>(rung), marks)) {
            return step;
        }
    }
    return std::nullopt;
}

void apply(PencilMarks& marks, const Step& step)
{
    for (const auto& [mass, digit] : step.placed) {
        marks.place(mass, digit);
    }
    for (const auto& [mass, digit] : step.eliminated) {
        marks.eliminate(mass, digit);
    }
}

}  // namespace

Grade Grader::grade(const Grid& puzzle, Technique ceiling)
{
    Grade grade;
    PencilMarks marks(puzzle);
    while (!marks.isSolved()) {
        auto step = nextStep(marks, ceiling);
        if (!step) {
            return grade;
        }
        apply(marks, *step);
        grade.hardest = std::max(grade.hardest, step->technique);
        grade.score += techniqueWeight(step->technique);
        grade.steps.push_back(std::move(*step));
    }
    grade.solved = true;
    return grade;
}
