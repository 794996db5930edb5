#include "sudoku/PencilMarks.h"

#include "sudoku/houses.h"

PencilMarks::PencilMarks(const Grid& puzzle)
{
    candidates_.fill(0x1ff);
    for (int mass = 0; mass < 81; ++mass) {
        if (puzzle.at(mass)) {
            place(mass, puzzle.at(mass));
        }
    }
}

unsigned PencilMarks::positions(int house, int digit) const
{
    unsigned result = 0;
    const auto& cells = houses::cellsOf(house);
    for (int i = 0; i < 9; ++i) {
        if (has(cells[i], digit)) {
            result |= 1u << i;
        }
    }
    return result;
}

void PencilMarks::apply(const Step& step)
{
    for (const auto& [mass, digit] : step.placed) {
        place(mass, digit);
    }
    for (const auto& [mass, digit] : step.eliminated) {
        eliminate(mass, digit);
    }
}

void PencilMarks::place(int mass, int digit)
{
    if (digits_[mass] == 0) {
        --empty_;
    }
    digits_[mass] = static_cast<std::uint8_t>(digit);
    candidates_[mass] = 0;
    for (int peer : houses::peersOf(mass)) {
        eliminate(peer, digit);
    }
}
