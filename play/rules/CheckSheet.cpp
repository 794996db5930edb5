#include "play/rules/CheckSheet.h"

namespace {

bool isDigit(int digit) { return digit >= 1 && digit <= 9; }

CheckState nextState(CheckState state)
{
    switch (state) {
        case CheckState::None:
            return CheckState::Check;
        case CheckState::Check:
            return CheckState::Batsu;
        case CheckState::Batsu:
            break;
    }
    return CheckState::None;
}

}  // namespace

CheckState CheckSheet::getState(int digit) const { return isDigit(digit) ? states[digit - 1] : CheckState::None; }

CheckState CheckSheet::changeState(int digit)
{
    if (!isDigit(digit))
        return CheckState::None;
    states[digit - 1] = nextState(states[digit - 1]);
    return states[digit - 1];
}
