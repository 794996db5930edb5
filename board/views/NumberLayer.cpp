#include "board/views/NumberLayer.h"

#include "board/geometry/boardGeometry.h"
#include "board/views/boardPixels.h"

#include "engine/core/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/TouchListener.h"

namespace {

using boardGeometry::kBoardSize;
using boardGeometry::kMassCount;
using boardGeometry::kMassSize;

const engine::Color4B kUnfilledSquare(250, 247, 230, 255);
const engine::Color4B kSelectionSquare(255, 0, 0, 0);
constexpr uint8_t kSelectionOpacity = 100;

// Places a node so that its lower-left corner sits at `corner`, whatever its anchor.
void placeCorner(engine::Node* node, engine::Vec2 corner)
{
    const engine::Vec2 anchor = node->getAnchorPoint();
    const engine::Size size = node->getContentSize();
    node->setPosition(corner.x + anchor.x * size.width, corner.y + anchor.y * size.height);
}

// One node per mass from `make`, tagged with the mass index, row by row from the top one.
template <typename MakeNode>
void addMassNodes(engine::Node* parent, MakeNode make)
{
    for (int r = 8; r >= 0; --r) {
        for (int c = 0; c < 9; ++c) {
            engine::Node* node = make();
            placeCorner(node, {boardGeometry::getMassPosition(c), boardGeometry::getMassPosition(r)});
            parent->addChild(node, 0, (8 - r) * 9 + c);
        }
    }
}

}  // namespace

NumberLayer* NumberLayer::create() { return engine::createAutoreleased<NumberLayer>(); }

bool NumberLayer::init()
{
    if (!Layer::init())
        return false;
    setContentSize({kBoardSize, kBoardSize});
    selectMass = -1;
    touchActive = touchMoved = false;
    tapCount = 0;
    registerTouchListener();
    createMass();
    return true;
}

void NumberLayer::onExit()
{
    Layer::onExit();
    getEventDispatcher()->removeListenersFor(this);
}

void NumberLayer::visit(engine::Renderer& renderer, const engine::AffineTransform& parentToWorld, uint8_t parentOpacity,
                        engine::Color3B parentColor)
{
    renderer.pushPixelGrid(boardPixels::grid(renderer, parentToWorld * getNodeToParentTransform()));
    Layer::visit(renderer, parentToWorld, parentOpacity, parentColor);
    renderer.popPixelGrid();
}

void NumberLayer::draw(engine::Renderer& renderer, const engine::AffineTransform& toWorld, uint8_t opacity,
                       engine::Color3B color)
{
    Layer::draw(renderer, toWorld, opacity, color);
    boardPixels::drawLines(renderer, toWorld, opacity);
}

void NumberLayer::registerTouchListener()
{
    engine::TouchListener* listener = engine::TouchListener::create();
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this](engine::Touch* touch) { return onTouchBegan(touch); };
    listener->onTouchMoved = [this](engine::Touch* touch) { onTouchMoved(touch); };
    listener->onTouchEnded = [this](engine::Touch* touch) { onTouchEnded(touch); };
    listener->onTouchCancelled = [this](engine::Touch* touch) { onTouchCancelled(touch); };
    getEventDispatcher()->addListener(listener, this);
}

void NumberLayer::createMass()
{
    createMassBackground();
    createMassSelect();
    createMassNumber();
}

void NumberLayer::createMassBackground()
{
    massBackgroundLayer = engine::Layer::create();
    massBackgroundLayer->setContentSize({kBoardSize, kBoardSize});
    addChild(massBackgroundLayer);
    addMassNodes(massBackgroundLayer, [] {
        engine::ColorLayer* square = engine::ColorLayer::create(kUnfilledSquare, kMassSize, kMassSize);
        square->setAnchorPoint({0.5f, 0.5f});
        return square;
    });
}

void NumberLayer::createMassSelect()
{
    massSelect = engine::ColorLayer::create(kSelectionSquare, kMassSize, kMassSize);
    massSelect->setOpacity(0);
    massSelect->setAnchorPoint({0.0f, 1.0f});
    placeCorner(massSelect, {boardGeometry::getMassPosition(4), boardGeometry::getMassPosition(4)});
    addChild(massSelect);
}

void NumberLayer::createMassNumber()
{
    massNumberLayer = engine::Layer::create();
    massNumberLayer->setContentSize({kBoardSize, kBoardSize});
    addChild(massNumberLayer);
    addMassNodes(massNumberLayer, [] {
        NumberMassLayer* cell = NumberMassLayer::create();
        cell->setContentSize({kMassSize, kMassSize});
        cell->setAnchorPoint({0.5f, 0.5f});
        return cell;
    });
}

void NumberLayer::createNumber(const std::string& question)
{
    for (int mass = 0; mass < kMassCount; ++mass) {
        NumberMassLayer* cell = getMass(mass);
        engine::ColorLayer* square = getMassBackground(mass);
        const char given = mass < static_cast<int>(question.size()) ? question[mass] : '?';
        if (given == '0') {
            cell->initMemoNumberLabels();
            cell->getNumberLabel()->setTextColor(engine::Color4B(cell->getFixedNumberColor()));
            cell->setIsFixed(false);
            square->setColor(cell->getInputBackgroundColor());
        } else {
            // A mass of an unusable question shows no digit and takes no input.
            cell->getNumberLabel()->setString(given >= '1' && given <= '9' ? std::string(1, given) : std::string());
            cell->getNumberLabel()->setTextColor(engine::Color4B(cell->getFixedNumberColor()));
            cell->setIsFixed(true);
            square->setColor(cell->getFixedBackgroundColor());
        }
    }
    setSelectMass(-1);
}

void NumberLayer::moveSelectMass(int mass)
{
    // An index off the board would land on a border mass of the hit grid.
    if (mass < 0 || mass >= kMassCount)
        return;
    const float band = kBoardSize / 9.0f;
    moveSelectMass(engine::Vec2(band * static_cast<float>(mass % 9), band * static_cast<float>(mass / 9 + 1)));
}

void NumberLayer::moveSelectMass(engine::Vec2 pointFromTop)
{
    const int type = getTouchType(pointFromTop);
    if (type == kTouchFixed || type == kTouchSelected)
        return;
    setSelectMass(getMassFromPosition(pointFromTop));
    massSelect->setOpacity(kSelectionOpacity);
    placeCorner(massSelect, getPositionFromMass(selectMass));
}

void NumberLayer::standOnMass(int mass)
{
    if (mass < 0 || mass >= kMassCount)
        return;
    if (!getMass(mass)->getIsFixed()) {
        moveSelectMass(mass);
        return;
    }
    setSelectMass(-1);
    massSelect->setOpacity(kSelectionOpacity);
    placeCorner(massSelect, getPositionFromMass(mass));
}

void NumberLayer::showInputs(int mass, int number, const std::vector<int>& memo)
{
    if (mass >= 0 && mass < kMassCount)
        getMass(mass)->showInputs(number, memo);
}

void NumberLayer::updateNumberColor(int number, int state)
{
    const std::string text = std::to_string(number);
    for (int mass = 0; mass < kMassCount; ++mass) {
        NumberMassLayer* cell = getMass(mass);
        const std::string& shown = cell->getNumberLabel()->getString();
        if (!shown.empty() && shown == text)
            cell->setNumberColor(state);
    }
}

void NumberLayer::updateMemoNumberColor(int number, int state)
{
    for (int mass = 0; mass < kMassCount; ++mass) {
        NumberMassLayer* cell = getMass(mass);
        if (cell->getIsFixed())
            continue;
        const std::vector<engine::Label*>& memo = cell->getMemoNumberLabels();
        if (number >= 1 && number <= static_cast<int>(memo.size()) && !memo[number - 1]->getString().empty()) {
            cell->setMemoNumberColor(state, number);
        }
    }
}

void NumberLayer::setSelectMass(int mass)
{
    auto tell = [this](int which, bool on) {
        if (which >= 0 && which < kMassCount)
            getMass(which)->setAccessibleOn(on);
    };
    tell(selectMass, false);
    selectMass = mass;
    tell(selectMass, true);
}

NumberMassLayer* NumberLayer::getMass(int mass) const
{
    return static_cast<NumberMassLayer*>(massNumberLayer->getChildByTag(mass));
}

engine::ColorLayer* NumberLayer::getMassBackground(int mass) const
{
    return static_cast<engine::ColorLayer*>(massBackgroundLayer->getChildByTag(mass));
}

engine::Vec2 NumberLayer::getPositionFromMass(int mass) const
{
    return {boardGeometry::getMassPosition(mass % 9), boardGeometry::getMassPosition(8 - mass / 9)};
}

int NumberLayer::getMassFromPosition(engine::Vec2 pointFromTop) const
{
    const engine::Size size = getContentSize();
    return boardGeometry::getMassInsideBoard(pointFromTop.x, pointFromTop.y, size.width, size.height);
}

int NumberLayer::getTouchType(engine::Vec2 pointFromTop) const
{
    const int mass = getMassFromPosition(pointFromTop);
    if (getMass(mass)->getIsFixed())
        return kTouchFixed;
    return mass == selectMass ? kTouchSelected : kTouchOther;
}

// --- touches ---

engine::Rect NumberLayer::getRect() const
{
    return engine::Rect(getPosition() - engine::Vec2(getAnchorPoint().x * getContentSize().width,
                                                     getAnchorPoint().y * getContentSize().height),
                        getContentSize());
}

engine::Vec2 NumberLayer::locationOf(const engine::Touch* touch) const
{
    const engine::Vec2 world = touch->getLocation();
    return getParent() ? getParent()->convertToNodeSpace(world) : world;
}

bool NumberLayer::isInside(engine::Vec2 location) const { return getRect().containsPoint(location); }

engine::Vec2 NumberLayer::getConvertLocalPosition(engine::Vec2 location) const
{
    const engine::Rect rect = getRect();
    return {location.x - rect.origin.x, rect.size.height - location.y + rect.origin.y};
}

bool NumberLayer::onTouchBegan(engine::Touch* touch)
{
    const engine::Vec2 location = locationOf(touch);
    if (!isInside(location))
        return false;
    touchActive = true;
    touchMoved = false;
    const engine::Vec2 point = getConvertLocalPosition(location);
    if (getTouchType(point) != kTouchFixed) {
        tapCount = getMassFromPosition(point) == selectMass ? tapCount + 1 : 1;
    }
    moveSelectMass(point);
    return true;
}

void NumberLayer::onTouchMoved(engine::Touch* touch)
{
    const engine::Vec2 location = locationOf(touch);
    if (!touchActive || !isInside(location))
        return;
    const engine::Vec2 point = getConvertLocalPosition(location);
    if (getTouchType(point) == kTouchOther) {
        touchMoved = true;
        moveSelectMass(point);
    }
}

void NumberLayer::onTouchEnded(engine::Touch* touch)
{
    const engine::Vec2 location = locationOf(touch);
    if (touchActive && !touchMoved && isInside(location)) {
        const engine::Vec2 point = getConvertLocalPosition(location);
        const int type = getTouchType(point);
        if ((type == kTouchFixed || (type == kTouchSelected && tapCount >= 2)) && delegate) {
            delegate->checkNumber(getMassFromPosition(point));
        }
    }
    touchActive = false;
    touchMoved = false;
}

void NumberLayer::onTouchCancelled(engine::Touch*) { touchActive = false; }
