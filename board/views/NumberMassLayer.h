#pragma once

#include "engine/core/Color.h"
#include "engine/render/Label.h"
#include "engine/render/Layer.h"

#include <vector>

// One mass of the board: its number and, for a blank mass, nine memo digits in a 3x3 grid.
// A label's text is the state (empty = nothing there); memo digits keep their text while a
// number hides them. A fixed mass (a given digit) ignores every edit.
class NumberMassLayer : public engine::Layer {
public:
    static NumberMassLayer* create();
    bool init() override;
    ~NumberMassLayer() override;
    std::string typeName() const override { return "NumberMassLayer"; }

    engine::Label* getNumberLabel() const { return numberLabel; }
    const std::vector<engine::Label*>& getMemoNumberLabels() const { return memoNumberLabels; }
    bool getIsFixed() const { return isFixed; }
    void setIsFixed(bool fixed) { isFixed = fixed; }
    engine::Color3B getFixedNumberColor() const { return fixedNumberColor; }
    engine::Color3B getFixedBackgroundColor() const { return fixedBackgroundColor; }
    engine::Color3B getInputBackgroundColor() const { return inputBackgroundColor; }

    void initNumberLabel();
    // The nine memo labels of a blank mass; digit d is element d - 1.
    void initMemoNumberLabels();

    void setNumber(int number);
    // Toggles memo digit `number` (1..9).
    void setMemoNumber(int number);
    // Shows exactly the listed memo digits, each listed once (what is no digit 1..9 is ignored).
    void setMemoNumbers(const std::vector<int>& digits);
    void deleteNumber();
    void deleteAllMemoNumber();
    // Shows `number` (0 for none) over exactly the listed memo digits, hidden under a number.
    void showInputs(int number, const std::vector<int>& memo);

    // Colours by check state: 0 plain, 1 check, 2 batsu.
    void setNumberColor(int state);
    void setMemoNumberColor(int state, int number);

private:
    // Retains the new labels and releases the old ones.
    void setMemoNumberLabels(const std::vector<engine::Label*>& labels);
    engine::Color3B colorForState(int state) const;
    engine::Label* memoLabel(int number) const;

    engine::Label* numberLabel = nullptr;
    std::vector<engine::Label*> memoNumberLabels;
    bool isFixed = false;
    engine::Color3B fixedNumberColor;
    engine::Color3B inputNumberColor;
    engine::Color3B checkNumberColor;
    engine::Color3B checkBatsuNumberColor;
    engine::Color3B fixedBackgroundColor;
    engine::Color3B inputBackgroundColor;
};
