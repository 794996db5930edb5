#include "play/PlayHistory.h"

#include "play/memoRule.h"
#include "play/playJson.h"

#include <algorithm>

namespace {

bool isEntrySide(const picojson::value& value)
{
    return playJson::isNumberValue(value) || playJson::isMemoValue(value);
}

const picojson::value* memberValue(const picojson::object& object, const char* name)
{
    const auto found = object.find(name);
    return found == object.end() ? nullptr : &found->second;
}

bool decodeHistoryEntry(const picojson::value& value, const PuzzleInputs& puzzle, HistoryEntry& entry)
{
    if (!value.is<picojson::object>())
        return false;
    const picojson::object& object = value.get<picojson::object>();
    const picojson::value* selectMass = memberValue(object, "selectMass");
    const picojson::value* newNumber = memberValue(object, "newNumber");
    const picojson::value* oldNumber = memberValue(object, "oldNumber");
    if (!selectMass || !newNumber || !oldNumber || !selectMass->is<std::string>())
        return false;
    const int mass = playJson::massFromKey(selectMass->get<std::string>());
    if (!puzzle.isInputEnableMass(mass) || !isEntrySide(*newNumber) || !isEntrySide(*oldNumber))
        return false;
    entry.mass = mass;
    entry.newNumber = *newNumber;
    entry.oldNumber = *oldNumber;
    return true;
}

}  // namespace

void PlayHistory::saveHistory(const std::vector<int>& masses, bool memo, int number, const PuzzleInputs& puzzle)
{
    const std::string digit = playJson::digitText(number);
    histories.resize(static_cast<size_t>(std::clamp(historyPoint, 0, stepCount())));
    picojson::array step;
    for (size_t i = 0; i < masses.size(); ++i) {
        const int mass = masses[i];
        picojson::object entry;
        entry["selectMass"] = picojson::value(playJson::massKey(mass));
        if (memo || i > 0) {
            entry["newNumber"] = picojson::value(applyMemoRule(puzzle.getMemo(mass), digit));
        } else {
            entry["newNumber"] = picojson::value(digit);
        }
        const std::string& oldNumber = puzzle.getNumberText(mass);
        entry["oldNumber"] = oldNumber.empty() ? picojson::value(puzzle.getMemo(mass)) : picojson::value(oldNumber);
        step.emplace_back(entry);
    }
    histories.emplace_back(step);
    historyPoint = stepCount();
}

std::vector<HistoryEntry> PlayHistory::stepEntries(int position, const PuzzleInputs& puzzle) const
{
    std::vector<HistoryEntry> entries;
    if (position < 0 || position >= stepCount() || !histories[position].is<picojson::array>())
        return entries;
    for (const picojson::value& value : histories[position].get<picojson::array>()) {
        HistoryEntry entry;
        if (decodeHistoryEntry(value, puzzle, entry))
            entries.push_back(entry);
    }
    return entries;
}

void PlayHistory::clear()
{
    histories.clear();
    historyPoint = 0;
}

std::string PlayHistory::historiesText() const { return playJson::compactText(picojson::value(histories)); }

void PlayHistory::restore(const picojson::value& stored)
{
    if (stored.is<picojson::array>())
        histories = stored.get<picojson::array>();
}

void PlayHistory::repair(const PuzzleInputs& puzzle)
{
    picojson::array kept;
    const int appliedSteps = std::clamp(historyPoint, 0, stepCount());
    int point = appliedSteps;
    for (int position = 0; position < stepCount(); ++position) {
        picojson::array entries;
        if (histories[position].is<picojson::array>()) {
            for (const picojson::value& value : histories[position].get<picojson::array>()) {
                HistoryEntry entry;
                if (decodeHistoryEntry(value, puzzle, entry))
                    entries.push_back(value);
            }
        }
        if (!entries.empty()) {
            kept.emplace_back(entries);
        } else if (position < appliedSteps) {
            --point;
        }
    }
    histories = std::move(kept);
    historyPoint = point;
}
