#include "play/screen/spokenNames.h"

#include "play/rules/PuzzleInputs.h"
#include "shell/localizedString.h"
#include "sudoku/houses.h"

#include <vector>

std::string spokenMass(const PuzzleInputs& puzzle, int mass)
{
    const int row = houses::rowOf(mass) + 1;
    const int column = houses::columnOf(mass) + 1;
    const int number = puzzle.getNumberFromMass(mass);
    if (!puzzle.isInputEnableMass(mass) && number != 0)
        return LocalizedFormat("reader_mass_given", {row, column, number});
    if (number != 0)
        return LocalizedFormat("reader_mass_number", {row, column, number});
    const std::vector<int> memo = puzzle.getMemo(mass).digits();
    if (memo.empty())
        return LocalizedFormat("reader_mass_blank", {row, column});
    std::string digits;
    for (int digit : memo)
        digits += (digits.empty() ? "" : " ") + std::to_string(digit);
    return LocalizedFormat("reader_mass_memo", {row, column, digits});
}

std::string spokenCheck(int digit, CheckState state)
{
    switch (state) {
        case CheckState::Check:
            return LocalizedFormat("reader_check_sheet_check", {digit});
        case CheckState::Batsu:
            return LocalizedFormat("reader_check_sheet_cross", {digit});
        case CheckState::None:
            break;
    }
    return LocalizedFormat("reader_check_sheet", {digit});
}
