#pragma once

#include "board/views/NumberLayerDelegate.h"
#include "board/views/NumberMassLayer.h"

#include "engine/core/Rect.h"
#include "engine/render/ColorLayer.h"
#include "engine/render/Layer.h"

#include <string>
#include <vector>

namespace engine {
class Touch;
}

// The 9x9 board: 81 background squares (the gaps between them show the grid behind), the
// translucent selection square and the 81 cells. It shows what the play screen decides and
// reports taps through its delegate; it holds no rules of play.
class NumberLayer : public engine::Layer {
public:
    static NumberLayer* create();
    bool init() override;
    void onExit() override;
    std::string typeName() const override { return "NumberLayer"; }
    // Drawn on the screen's whole pixels (see boardPixels.h).
    void visit(engine::Renderer& renderer, const engine::AffineTransform& parentToWorld, uint8_t parentOpacity,
               engine::Color3B parentColor) override;
    void draw(engine::Renderer& renderer, const engine::AffineTransform& toWorld, uint8_t opacity,
              engine::Color3B color) override;

    int getSelectMass() const { return selectMass; }
    void setDelegate(NumberLayerDelegate* newDelegate) { delegate = newDelegate; }

    // Sets the cells up for the question (81 digits, "0" blank): given digits fixed, blank
    // masses empty and open to input (see showInputs).
    void createNumber(const std::string& question);

    // Selects a mass, unless it is fixed or already selected.
    void moveSelectMass(int mass);
    // The same for a point measured from the board's top-left corner.
    void moveSelectMass(engine::Vec2 pointFromTop);
    // The keyboard's cursor: the selection square goes to any mass. A given mass is stood on
    // with nothing selected, so the number keys and the eraser change nothing there.
    void standOnMass(int mass);

    // Shows a blank mass as the play state holds it: its number (0 for none) over its memo digits.
    void showInputs(int mass, int number, const std::vector<int>& memo);

    void updateNumberColor(int number, int state);
    void updateMemoNumberColor(int number, int state);

    NumberMassLayer* getMass(int mass) const;
    engine::ColorLayer* getMassBackground(int mass) const;
    engine::ColorLayer* getMassSelect() const { return massSelect; }
    engine::Vec2 getPositionFromMass(int mass) const;
    int getMassFromPosition(engine::Vec2 pointFromTop) const;

private:
    enum TouchType { kTouchFixed = 1, kTouchSelected = 2, kTouchOther = 3 };

    void createMass();
    void createMassBackground();
    void createMassSelect();
    void createMassNumber();
    void registerTouchListener();

    bool onTouchBegan(engine::Touch* touch);
    void onTouchMoved(engine::Touch* touch);
    void onTouchEnded(engine::Touch* touch);
    void onTouchCancelled(engine::Touch* touch);

    // The touch in the board's parent's space, where the board's rectangle lies.
    engine::Vec2 locationOf(const engine::Touch* touch) const;
    engine::Rect getRect() const;
    bool isInside(engine::Vec2 location) const;
    engine::Vec2 getConvertLocalPosition(engine::Vec2 location) const;
    int getTouchType(engine::Vec2 pointFromTop) const;
    // The mass the number keys write to (-1: none), told to a screen reader as well.
    void setSelectMass(int mass);

    int selectMass = -1;
    NumberLayerDelegate* delegate = nullptr;
    bool touchActive = false;
    bool touchMoved = false;
    int tapCount = 0;
    engine::Layer* massBackgroundLayer = nullptr;
    engine::ColorLayer* massSelect = nullptr;
    engine::Layer* massNumberLayer = nullptr;
};
