#include "sudoku/Grader.h"

#include "sudoku/PencilMarks.h"
#include "sudoku/techniques/techniques.h"

#include <algorithm>

namespace {

// The cheapest step, of the first rung among equals. A step can cost more than its rung's
// base price (a long chain), so the rungs after it whose base price is lower are asked too;
// prices never fall along the ladder, so the first rung at or above the step's price ends it.
std::optional<Step> nextStep(const PencilMarks& marks, int ceiling)
{
    std::optional<Step> cheapest;
    for (int rung = 0; rung < kTechniqueCount; ++rung) {
        const auto technique = static_cast<Technique>(rung);
        const int price = techniquePrice(technique);
        if (price > ceiling || (cheapest && price >= cheapest->price())) {
            break;
        }
        auto step = techniques::find(technique, marks);
        if (step && (!cheapest || step->price() < cheapest->price())) {
            cheapest = std::move(step);
        }
    }
    return cheapest && cheapest->price() <= ceiling ? cheapest : std::nullopt;
}

int countNearHardest(const std::vector<Step>& steps, int rating)
{
    return static_cast<int>(std::count_if(
        steps.begin(), steps.end(), [&](const Step& step) { return step.price() >= rating - Grader::kNearHardest; }));
}

}  // namespace

Grade Grader::grade(const Grid& puzzle, int ceiling)
{
    Grade grade;
    PencilMarks marks(puzzle);
    while (!marks.isSolved()) {
        auto step = nextStep(marks, ceiling);
        if (!step) {
            break;
        }
        marks.apply(*step);
        if (step->price() > grade.rating) {
            grade.rating = step->price();
            grade.hardest = step->technique;
        }
        grade.steps.push_back(std::move(*step));
    }
    grade.solved = marks.isSolved();
    grade.nearHardest = countNearHardest(grade.steps, grade.rating);
    return grade;
}

std::string ratingText(int tenths) { return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10); }
