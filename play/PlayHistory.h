#pragma once

#include "play/PuzzleInputs.h"

#include <picojson.h>

#include <string>
#include <vector>

// One mass of an undo step: what it held before the input and after it. Each side is either a
// number text ("" or a digit) or a complete memo array.
struct HistoryEntry {
    int mass = -1;
    picojson::value newNumber;
    picojson::value oldNumber;
};

// The undo history: steps oldest first, each a JSON array of entries
// {"newNumber":...,"oldNumber":...,"selectMass":"<mass>"}; the first `historyPoint` steps are applied.
class PlayHistory {
public:
    // Records an input that is about to be applied (the inputs still hold the old values) and
    // drops the steps that could have been redone.
    void saveHistory(const std::vector<int>& masses, bool memo, int number, const PuzzleInputs& puzzle);

    bool canUndo() const { return historyPoint > 0; }
    bool canRedo() const { return historyPoint < stepCount(); }
    int stepCount() const { return static_cast<int>(histories.size()); }
    int getHistoryPoint() const { return historyPoint; }
    void setHistoryPoint(int point) { historyPoint = point; }

    // The usable entries of the step at `position`, in stored order.
    std::vector<HistoryEntry> stepEntries(int position, const PuzzleInputs& puzzle) const;

    void clear();
    const picojson::array& getHistories() const { return histories; }
    std::string historiesText() const;

    // Takes a stored history when it is an array; anything else leaves the history as it is.
    void restore(const picojson::value& stored);
    // Drops the entries and steps the rules cannot replay on this puzzle and keeps the point on
    // the same applied steps.
    void repair(const PuzzleInputs& puzzle);

private:
    picojson::array histories;
    int historyPoint = 0;
};
