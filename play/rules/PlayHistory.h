#pragma once

#include "play/rules/MemoDigits.h"
#include "play/rules/PuzzleInputs.h"

#include <variant>
#include <vector>

// One side of a history entry: the number a mass showed (0 for none), or its whole memo.
using MassSide = std::variant<int, MemoDigits>;

// One mass of an undo step: what it held after the input and before it.
struct HistoryEntry {
    int mass = -1;
    MassSide after;
    MassSide before;

    bool operator==(const HistoryEntry& other) const = default;
};

// One undo step: the mass the player acted on first, then the peers the same input changed.
using HistoryStep = std::vector<HistoryEntry>;

// The undo history: steps oldest first; the first `historyPoint` steps are applied.
class PlayHistory {
public:
    // Records an input that is about to be applied (the inputs still hold the old values) and
    // drops the steps that could have been redone.
    void saveHistory(const std::vector<int>& masses, bool memo, int number, const PuzzleInputs& puzzle);

    bool canUndo() const { return historyPoint > 0; }
    bool canRedo() const { return historyPoint < stepCount(); }
    int stepCount() const { return static_cast<int>(steps.size()); }
    int getHistoryPoint() const { return historyPoint; }
    void setHistoryPoint(int point) { historyPoint = point; }

    const std::vector<HistoryStep>& getSteps() const { return steps; }
    const HistoryStep& step(int position) const { return steps[position]; }

    void clear();
    // Takes stored steps as they were read; `repair` makes them fit the question.
    void restore(std::vector<HistoryStep> restored) { steps = std::move(restored); }
    // Drops the entries on masses this puzzle cannot play and the steps left empty, and keeps
    // the point on the same applied steps.
    void repair(const PuzzleInputs& puzzle);

private:
    std::vector<HistoryStep> steps;
    int historyPoint = 0;
};
