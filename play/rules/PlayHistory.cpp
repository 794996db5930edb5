#include "play/rules/PlayHistory.h"

#include <algorithm>

namespace {

// A mass before an input: its number when it shows one, else its memo.
MassSide sideBefore(const PuzzleInputs& puzzle, int mass)
{
    const int number = puzzle.getNumberFromMass(mass);
    return number != 0 ? MassSide(number) : MassSide(puzzle.getMemo(mass));
}

// A mass after an input: the number entered (0 for an erase), or its memo after the memo rule.
MassSide sideAfter(const PuzzleInputs& puzzle, int mass, bool memoRule, int number)
{
    if (!memoRule)
        return number;
    MemoDigits memo = puzzle.getMemo(mass);
    memo.applyInput(number);
    return memo;
}

}  // namespace

void PlayHistory::saveHistory(const std::vector<int>& masses, bool memo, int number, const PuzzleInputs& puzzle)
{
    steps.resize(static_cast<size_t>(std::clamp(historyPoint, 0, stepCount())));
    HistoryStep step;
    for (size_t i = 0; i < masses.size(); ++i) {
        const int mass = masses[i];
        step.push_back({mass, sideAfter(puzzle, mass, memo || i > 0, number), sideBefore(puzzle, mass)});
    }
    steps.push_back(std::move(step));
    historyPoint = stepCount();
}

void PlayHistory::clear()
{
    steps.clear();
    historyPoint = 0;
}

void PlayHistory::repair(const PuzzleInputs& puzzle)
{
    std::vector<HistoryStep> kept;
    const int appliedSteps = std::clamp(historyPoint, 0, stepCount());
    int point = appliedSteps;
    for (int position = 0; position < stepCount(); ++position) {
        HistoryStep& entries = steps[position];
        std::erase_if(entries, [&puzzle](const HistoryEntry& entry) { return !puzzle.isInputEnableMass(entry.mass); });
        if (!entries.empty()) {
            kept.push_back(std::move(entries));
        } else if (position < appliedSteps) {
            --point;
        }
    }
    steps = std::move(kept);
    historyPoint = point;
}
