#pragma once

// How the board reports to the play screen.
class NumberLayerDelegate {
public:
    virtual ~NumberLayerDelegate() = default;
    // A tap that asks to step the check state of the digit shown in `mass`.
    virtual void checkNumber(int mass) = 0;
};
