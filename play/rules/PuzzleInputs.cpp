/*
 * Keeps a sudoku question, its answer and the player's entries, and decides when the board is
 * finished. The question fixes which masses are blank, and the lookups and changes by mass index
 * go through isInputEnableMass, so a given digit is not overwritten and an index off the board is
 * ignored. Number and memo of a mass are stored side by side, so changing one leaves the other as
 * it was. Finishing is judged by the answer when there is one, otherwise by the rules.
 */
#include "play/rules/PuzzleInputs.h"

#include "play/rules/crossMasses.h"

#include <algorithm>

namespace {

constexpr int kMassCount = houses::kMasses;

// 81 characters, each a digit from `lowest` to 9.
std::optional<Grid> gridOf(const std::string& text, char lowest)
{
    const bool digits = text.size() == static_cast<size_t>(kMassCount) &&
                        std::all_of(text.begin(), text.end(), [lowest](char c) { return c >= lowest && c <= '9'; });
    return digits ? Grid::parse(text) : std::nullopt;
}

// getMemo hands this out by reference, so it has to outlive the call; a local would not.
const MemoDigits kNoMemo;

}  // namespace

void PuzzleInputs::setQuestion(const std::string& newQuestion, const std::string& newAnswer)
{
    // A '0' is a blank in the question but makes the whole answer absent. The inputs are not
    // touched here; setInputs replaces them.
    question = gridOf(newQuestion, '0');
    answer = gridOf(newAnswer, '1');
}

std::string PuzzleInputs::questionText() const { return question ? question->toString() : std::string(); }

bool PuzzleInputs::isInputEnableMass(int mass) const
{
    // The order matters: the question must exist before it is read, and the index must be in range
    // before it reaches the grid.
    return question && mass >= 0 && mass < kMassCount && question->at(mass) == 0;
}

int PuzzleInputs::getNumberFromMass(int mass) const
{
    if (!question || mass < 0 || mass >= kMassCount)
        return 0;
    // Question and range are settled above, so a mass that is not enabled here is a given.
    return isInputEnableMass(mass) ? inputs[mass].number : question->at(mass);
}

int PuzzleInputs::countBlankMass() const
{
    int count = 0;
    for (int mass = 0; mass < kMassCount; ++mass) {
        if (isInputEnableMass(mass) && inputs[mass].number == 0)
            ++count;
    }
    return count;
}

const MemoDigits& PuzzleInputs::getMemo(int mass) const
{
    return isInputEnableMass(mass) ? inputs[mass].memo : kNoMemo;
}

std::vector<int> PuzzleInputs::peersHoldingMemo(int mass, int number) const
{
    std::vector<int> holders;
    for (int peer : crossMasses(mass)) {
        if (getMemo(peer).contains(number))
            holders.push_back(peer);
    }
    return holders;
}

void PuzzleInputs::saveInputNumber(const std::vector<int>& masses, bool memo, int number)
{
    for (size_t i = 0; i < masses.size(); ++i) {
        if (!isInputEnableMass(masses[i]))
            continue;
        MassInput& input = inputs[masses[i]];
        // The role goes by position: with masses 40, 41, 49, no memo mode and number 5, mass 40
        // gets the number 5 while 41 and 49 apply 5 to their memos. A skipped first mass does not
        // pass its role to the next one.
        if (memo || i > 0) {
            input.memo.applyInput(number);
        } else {
            input.number = number;
        }
    }
}

void PuzzleInputs::setNumber(int mass, int number)
{
    if (isInputEnableMass(mass))
        inputs[mass].number = number;
}

void PuzzleInputs::setMemo(int mass, const MemoDigits& memo)
{
    if (isInputEnableMass(mass))
        inputs[mass].memo = memo;
}

bool PuzzleInputs::isClear() const
{
    if (!question)
        return false;
    if (!answer)
        return isSolvedByRules();
    for (int mass = 0; mass < kMassCount; ++mass) {
        // An unfilled mass holds 0, which no answer digit equals, so it also counts as not clear.
        if (isInputEnableMass(mass) && inputs[mass].number != answer->at(mass))
            return false;
    }
    return true;
}

bool PuzzleInputs::isSolvedByRules() const
{
    // Reads the question unchecked; isClear has already returned when there is none.
    Grid board = *question;
    for (int mass = 0; mass < kMassCount; ++mass) {
        if (isInputEnableMass(mass))
            board.set(mass, inputs[mass].number);
    }
    return board.isFull() && board.isConsistent();
}
