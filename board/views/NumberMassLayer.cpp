/*
 * Keeps what one mass holds in the strings of its labels, with no separate copy of the number or
 * the memo digits. The play state is shown by clearing the mass, filling in the memo digits and
 * then laying the number over them. Edits turn back at a fixed mass, while the colour setters
 * apply to it too. The memo labels need their own setup call; until then memo edits find no label
 * and do nothing.
 */
#include "board/views/NumberMassLayer.h"

#include "board/geometry/boardGeometry.h"

namespace {

constexpr float kCellCentre = boardGeometry::kMassSize / 2;
constexpr float kMemoSquare = 11.466666f;  // a third of a mass

void paint(engine::Label* label, engine::Color3B color) { label->setTextColor(engine::Color4B(color)); }

}  // namespace

NumberMassLayer* NumberMassLayer::create() { return engine::createAutoreleased<NumberMassLayer>(); }

bool NumberMassLayer::init()
{
    if (!Layer::init())
        return false;
    isFixed = false;
    fixedNumberColor = {0, 80, 255};
    inputNumberColor = {0, 0, 0};
    checkNumberColor = {255, 77, 77};
    checkBatsuNumberColor = {180, 180, 180};
    fixedBackgroundColor = {230, 230, 230};
    inputBackgroundColor = {255, 255, 255};
    // Comes after the colours, since the new label is painted with one of them.
    initNumberLabel();
    return true;
}

NumberMassLayer::~NumberMassLayer()
{
    for (engine::Label* label : memoNumberLabels)
        label->release();
}

void NumberMassLayer::setMemoNumberLabels(const std::vector<engine::Label*>& labels)
{
    // Retaining before releasing lets a label that is in both lists survive the swap.
    for (engine::Label* label : labels)
        label->retain();
    for (engine::Label* label : memoNumberLabels)
        label->release();
    memoNumberLabels = labels;
}

void NumberMassLayer::initNumberLabel()
{
    numberLabel = engine::Label::createWithSystemFont("", "Helvetica", 24);
    numberLabel->setAnchorPoint({0.5f, 0.5f});
    numberLabel->setPosition(kCellCentre, kCellCentre);
    paint(numberLabel, fixedNumberColor);
    addChild(numberLabel);
}

void NumberMassLayer::initMemoNumberLabels()
{
    // A board filled again gets new memo labels; the old ones must not stay drawn under them.
    for (engine::Label* label : memoNumberLabels)
        label->removeFromParent();
    std::vector<engine::Label*> labels;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            engine::Label* label = engine::Label::createWithSystemFont("", "Helvetica", 11);
            label->setAnchorPoint({0.5f, 0.5f});
            // Rows count down from the top while y grows upwards: digit 1 (r 0, c 0) lands at
            // about (5.7, 28.7), digit 6 (r 1, c 2) at about (28.7, 17.2).
            label->setPosition(kMemoSquare * c + kMemoSquare * 0.5f, kMemoSquare * (2 - r) + kMemoSquare * 0.5f);
            paint(label, inputNumberColor);
            addChild(label);
            labels.push_back(label);
        }
    }
    setMemoNumberLabels(labels);
}

void NumberMassLayer::setNumber(int number)
{
    if (isFixed)
        return;
    numberLabel->setString(std::to_string(number));
    for (engine::Label* label : memoNumberLabels)
        label->setVisible(false);
}

void NumberMassLayer::setMemoNumber(int number)
{
    engine::Label* label = memoLabel(number);
    if (isFixed || !label)
        return;
    // Only the text is toggled here; under a shown number the label stays hidden until
    // deleteNumber makes it visible.
    label->setString(label->getString().empty() ? std::to_string(number) : std::string());
    if (numberLabel->getString().empty())
        label->setVisible(true);
}

void NumberMassLayer::setMemoNumbers(const std::vector<int>& digits)
{
    // Clearing comes first because setMemoNumber toggles: a 3 left from before would be switched
    // off by a new 3.
    deleteAllMemoNumber();
    for (int digit : digits)
        setMemoNumber(digit);
}

void NumberMassLayer::deleteNumber()
{
    if (isFixed)
        return;
    numberLabel->setString("");
    for (engine::Label* label : memoNumberLabels)
        label->setVisible(true);
}

void NumberMassLayer::deleteAllMemoNumber()
{
    if (isFixed)
        return;
    for (engine::Label* label : memoNumberLabels)
        label->setString("");
}

void NumberMassLayer::showInputs(int number, const std::vector<int>& memo)
{
    // setNumber comes last because it hides the memo labels that deleteNumber has just made
    // visible. For number 5 and memo {1, 2} the mass ends up showing 5, with the texts 1 and 2
    // kept beneath it.
    deleteNumber();
    setMemoNumbers(memo);
    if (number != 0)
        setNumber(number);
}

void NumberMassLayer::setNumberColor(int state) { paint(numberLabel, colorForState(state)); }

void NumberMassLayer::setMemoNumberColor(int state, int number)
{
    if (engine::Label* label = memoLabel(number))
        paint(label, colorForState(state));
}

engine::Color3B NumberMassLayer::colorForState(int state) const
{
    if (state == 2)
        return checkBatsuNumberColor;
    if (state == 1)
        return checkNumberColor;
    return isFixed ? fixedNumberColor : inputNumberColor;
}

engine::Label* NumberMassLayer::memoLabel(int number) const
{
    // Digit 9 is element 8; 0 and 10 give null, and so does every digit while the list is empty.
    if (number < 1 || number > static_cast<int>(memoNumberLabels.size()))
        return nullptr;
    return memoNumberLabels[number - 1];
}
