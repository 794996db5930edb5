#pragma once

#include "play/rules/CheckSheet.h"
#include "play/rules/PlayHistory.h"
#include "play/rules/PuzzleInputs.h"

#include <optional>
#include <string>
#include <vector>

// The stored texts of the play state, written and read here and nowhere else: compact JSON,
// keys in byte order, digits as one-character strings ("" for none), check states as numbers.
// A reader takes what is usable of a damaged text and leaves the rest out; it gives nothing
// when the text is no JSON of the right kind, so the state it would replace stays.
namespace playJson {

// {"<mass>":{"memo":["3","1"],"number":"4"},...}, one member per blank mass of the question.
std::string inputsText(const PuzzleInputs& puzzle);
// Each member's usable parts: a number "" or a digit, the memo digits each once; a member that
// is no object, or whose key is no mass written plainly, reads as nothing entered.
std::optional<MassInputs> readInputs(const std::string& text);
// Whether the text is inputs as the game writes them, every member whole: a text with anything
// else in it was damaged, and what readInputs would make of it is not the player's board.
bool isWholeInputs(const std::string& text);

// [[{"newNumber":"4","oldNumber":[],"selectMass":"5"},...],...]: a side is a number text or a
// whole memo array.
std::string historiesText(const std::vector<HistoryStep>& steps);
// One step per stored element; an entry the rules cannot replay (a side of neither kind, a memo
// with repeats, no mass) is left out, and an element that is no array reads as an empty step.
std::optional<std::vector<HistoryStep>> readHistories(const std::string& text);

// {"1":0,...,"9":0}
std::string checksText(const CheckStates& states);
// A digit whose state is no number from 1 up to (not including) 3 reads as none.
std::optional<CheckStates> readChecks(const std::string& text);

}  // namespace playJson
