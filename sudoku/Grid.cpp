#include "sudoku/Grid.h"

#include "sudoku/houses.h"

std::optional<Grid> Grid::parse(std::string_view text)
{
    if (text.size() != 81) {
        return std::nullopt;
    }
    Grid grid;
    for (int mass = 0; mass < 81; ++mass) {
        const char c = text[mass];
        if (c >= '1' && c <= '9') {
            grid.set(mass, c - '0');
        } else if (c != '0' && c != '.') {
            return std::nullopt;
        }
    }
    return grid;
}

std::string Grid::toString() const
{
    std::string text(81, '0');
    for (int mass = 0; mass < 81; ++mass) {
        text[mass] = static_cast<char>('0' + digits_[mass]);
    }
    return text;
}

int Grid::givenCount() const
{
    int count = 0;
    for (auto digit : digits_) {
        count += digit != 0;
    }
    return count;
}

bool Grid::isConsistent() const
{
    for (int house = 0; house < houses::kHouses; ++house) {
        unsigned seen = 0;
        for (int mass : houses::cellsOf(house)) {
            const unsigned bit = digits_[mass] ? 1u << digits_[mass] : 0u;
            if (seen & bit) {
                return false;
            }
            seen |= bit;
        }
    }
    return true;
}

bool Grid::agreesWith(const Grid& other) const
{
    for (int mass = 0; mass < 81; ++mass) {
        if (digits_[mass] != 0 && digits_[mass] != other.digits_[mass]) {
            return false;
        }
    }
    return true;
}
