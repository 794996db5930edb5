#include "widgets/dialogParts.h"

#include "engine/core/CallFunction.h"
#include "engine/core/FadeTo.h"
#include "engine/core/Parallel.h"
#include "engine/core/ScaleTo.h"
#include "engine/core/Sequence.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/KeyListener.h"
#include "engine/events/PointerListener.h"
#include "engine/events/TouchListener.h"
#include "engine/render/ColorLayer.h"
#include "engine/render/Label.h"
#include "engine/render/NineSliceSprite.h"
#include "engine/ui/Button.h"
#include "widgets/KeyFocus.h"

#include <memory>

namespace {

constexpr uint8_t kVeilGrey = 100;
constexpr double kPanelMotionSeconds = 0.15;
constexpr float kPanelStartScale = 1.2f;

const engine::Vec2 kCentreAnchor(0.5f, 0.5f);

}  // namespace

bool initVeil(engine::ColorLayer* veil, const engine::Size& size)
{
    if (!veil->initWithColor(engine::Color4B(kVeilGrey, kVeilGrey, kVeilGrey, 0), size.width, size.height)) {
        return false;
    }
    veil->setAccessible(engine::AccessibleRole::Dialog);
    auto* listener = engine::TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](engine::Touch*) { return true; };
    veil->getEventDispatcher()->addListener(listener, veil);
    auto* pointer = engine::PointerListener::create();
    pointer->onHover = [](engine::Vec2, bool) { return true; };
    pointer->onWheel = [](engine::Vec2, float) { return true; };
    veil->getEventDispatcher()->addListener(pointer, veil);
    return true;
}

std::function<void()> pressThenClose(const bool& closing, std::function<void()> action, std::function<void()> close)
{
    return [&closing, action = std::move(action), close = std::move(close)] {
        if (closing) {
            return;
        }
        if (action) {
            action();
        }
        close();
    };
}

void listenForDialogKeys(engine::Node* dialog, KeyFocus& focus)
{
    auto* listener = engine::KeyListener::create();
    // Only a press the dialog heard counts: the Enter that opened it must not also answer it.
    auto enterHeard = std::make_shared<bool>(false);
    listener->onKeyEvent = [enterHeard, &focus](const engine::KeyEvent& event) {
        if (event.code == engine::KeyCode::Enter) {
            if (event.pressed) {
                *enterHeard = true;
            } else if (*enterHeard) {
                *enterHeard = false;
                focus.press();
            }
            return;
        }
        if (!event.pressed || event.ctrl || event.alt) {
            return;
        }
        if (event.code == engine::KeyCode::Left || event.code == engine::KeyCode::Right) {
            focus.move(event.code == engine::KeyCode::Right ? 1 : -1, false);
        } else if (event.code == engine::KeyCode::Tab) {
            focus.move(event.shift ? -1 : 1, true);
        }
    };
    dialog->getEventDispatcher()->addListener(listener, dialog);
}

engine::NineSliceSprite* makePanel(const std::string& panelImage, const engine::Size& size, engine::Vec2 centre)
{
    auto* panel = engine::NineSliceSprite::create(panelImage);
    panel->setAnchorPoint(kCentreAnchor);
    panel->setContentSize(size);
    panel->setPosition(centre);
    panel->setOpacity(255);
    panel->setCascadeOpacityEnabled(true);
    return panel;
}

engine::Label* makeDialogText(const std::string& text, float fontSize, float width, engine::Vec2 centre)
{
    auto* label = engine::Label::createWithSystemFont(text, "Helvetica", fontSize, engine::Size(width, 0),
                                                      engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    label->setTextColor(engine::Color4B::White);
    label->setCascadeOpacityEnabled(true);
    label->setAnchorPoint(kCentreAnchor);
    label->setPosition(centre);
    return label;
}

engine::Button* makeDialogButton(const std::string& image, const std::string& title, const std::string& fontName,
                                 float fontSize, const engine::Size& size, engine::Vec2 centre,
                                 std::function<void()> onPressed)
{
    auto* button = engine::Button::create(image);
    button->setNineSliceEnabled(true);
    button->setAnchorPoint(kCentreAnchor);
    button->setPosition(centre);
    button->setTitleText(title);
    button->setTitleFontName(fontName);
    button->setTitleFontSize(fontSize);
    button->setContentSize(size);
    button->setTouchHandler([onPressed = std::move(onPressed)](engine::Widget*, engine::TouchPhase phase) {
        if (phase == engine::TouchPhase::Ended) {
            onPressed();
        }
    });
    return button;
}

void popIn(engine::Node* dialog, engine::Node* panel)
{
    dialog->addChild(panel, kDialogContentZ);
    panel->setScale(kPanelStartScale);
    panel->setOpacity(0);
    panel->runAction(engine::Parallel::create({
        engine::ScaleTo::create(kPanelMotionSeconds, 1.0f),
        engine::FadeTo::create(kPanelMotionSeconds, 255),
    }));
}

void fadeOutAndRemove(engine::Node* dialog, engine::Node* panel)
{
    panel->runAction(engine::Sequence::create({
        engine::FadeTo::create(kPanelMotionSeconds, 0),
        engine::CallFunction::create([dialog] { dialog->removeFromParentAndCleanup(true); }),
    }));
}
