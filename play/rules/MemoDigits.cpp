#include "play/rules/MemoDigits.h"

#include <algorithm>

MemoDigits::MemoDigits(const std::vector<int>& digits)
{
    for (int digit : digits) {
        if (digit >= 1 && digit <= 9 && !contains(digit))
            append(digit);
    }
}

std::vector<int> MemoDigits::digits() const { return {order.begin(), order.begin() + count}; }

void MemoDigits::applyInput(int digit)
{
    if (digit == 0) {
        *this = MemoDigits();
    } else if (contains(digit)) {
        remove(digit);
    } else if (digit >= 1 && digit <= 9) {
        append(digit);
    }
}

void MemoDigits::append(int digit)
{
    order[count++] = static_cast<std::uint8_t>(digit);
    set |= bitOf(digit);
}

void MemoDigits::remove(int digit)
{
    const auto end = order.begin() + count;
    const auto found = std::find(order.begin(), end, digit);
    std::copy(found + 1, end, found);
    order[--count] = 0;
    set &= static_cast<std::uint16_t>(~bitOf(digit));
}
