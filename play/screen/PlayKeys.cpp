#include "play/screen/PlayKeys.h"

#include "play/screen/NumberPlaceLayer.h"
#include "shell/sceneSwitching.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/KeyListener.h"
#include "engine/ui/ToggleMenuItem.h"
#include "engine/ui/Widget.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::KeyCode;

constexpr int kCentreMass = 40;

engine::ToggleMenuItem* findToggle(engine::Node* node)
{
    if (auto* toggle = dynamic_cast<engine::ToggleMenuItem*>(node))
        return toggle;
    for (engine::Node* child : node->getChildren())
        if (auto* toggle = findToggle(child))
            return toggle;
    return nullptr;
}

std::vector<KeyFocus::Stop> checkSheetStops(NumberPlaceLayer* screen)
{
    std::vector<KeyFocus::Stop> stops;
    for (int digit = 1; digit <= 9; ++digit) {
        stops.push_back({"//button_check" + std::to_string(digit), [screen](engine::Widget* button) {
                             screen->pressedChecksheet(button, engine::TouchPhase::Began);
                             screen->pressedChecksheet(button, engine::TouchPhase::Ended);
                         }});
    }
    return stops;
}

}  // namespace

PlayKeys::PlayKeys(NumberPlaceLayer* screen) : screen_(screen), checkFocus_(screen, checkSheetStops(screen)) {}

void PlayKeys::listen(NumberPlaceLayer* screen)
{
    auto keys = std::make_shared<PlayKeys>(screen);
    engine::KeyListener* listener = engine::KeyListener::create();
    listener->onKeyEvent = [keys](const engine::KeyEvent& event) { keys->handle(event); };
    screen->getEventDispatcher()->addListener(listener, screen);
}

bool PlayKeys::dialogShowing() const { return screen_->isAlertShowing() || screen_->getClearDialog() != nullptr; }

void PlayKeys::handle(const engine::KeyEvent& event)
{
    if (!event.pressed) {
        // A key's touch ends even when a dialog came up meanwhile, as a finger lifting does.
        auto held = held_.find(event.code);
        if (held == held_.end())
            return;
        OnScreenKey key = held->second;
        held_.erase(held);
        touch(key, engine::TouchPhase::Ended);
        return;
    }
    if (dialogShowing())
        return;
    switch (event.code) {
        case KeyCode::Left:
            return moveSelection(-1, 0);
        case KeyCode::Right:
            return moveSelection(1, 0);
        case KeyCode::Up:
            return moveSelection(0, -1);
        case KeyCode::Down:
            return moveSelection(0, 1);
        default:
            break;
    }
    if (event.code == KeyCode::Tab && !event.ctrl && !event.alt)
        return checkFocus_.move(event.shift ? -1 : 1, true);
    if (event.repeat || event.alt)
        return;
    if (event.code == KeyCode::Enter && !event.ctrl) {
        checkFocus_.press();
        return;
    }
    if ((event.code == KeyCode::M || event.code == KeyCode::Space) && !event.ctrl)
        return switchMemo();
    OnScreenKey key;
    if (onScreenKeyFor(event, key) && touch(key, engine::TouchPhase::Began))
        held_[event.code] = key;
}

bool PlayKeys::onScreenKeyFor(const engine::KeyEvent& event, OnScreenKey& key) const
{
    const int digit = engine::digitOf(event.code);
    if (!event.ctrl) {
        if (digit >= 1)
            key = {"//Button_" + std::to_string(digit), &NumberPlaceLayer::pressedNumber};
        else if (event.code == KeyCode::Backspace || event.code == KeyCode::Delete)
            key = {"//Button_erase", &NumberPlaceLayer::pressedErase};
        else
            return false;
        return true;
    }
    if (event.code == KeyCode::Z && !event.shift)
        key = {"//Button_prev", &NumberPlaceLayer::pressedPrevious};
    else if ((event.code == KeyCode::Z && event.shift) || event.code == KeyCode::Y)
        key = {"//Button_next", &NumberPlaceLayer::pressedNext};
    else
        return false;
    return true;
}

bool PlayKeys::touch(const OnScreenKey& key, engine::TouchPhase phase) const
{
    engine::Widget* button = findChildrenFront(screen_, key.name);
    // A key that a touch could not press (hidden or disabled) does nothing.
    if (!button || !button->isShown() || !button->isEnabled())
        return false;
    (screen_->*key.handler)(button, phase);
    return true;
}

// The switch is a toggle item: activating it flips its picture and runs the screen's handler,
// as a touch lifting over it does.
void PlayKeys::switchMemo() const
{
    engine::Widget* holder = findChildrenFront(screen_, "//Button_yosoku");
    engine::ToggleMenuItem* toggle = holder ? findToggle(holder) : nullptr;
    if (toggle && toggle->isShown() && toggle->isEnabled())
        toggle->activate();
}

void PlayKeys::moveSelection(int columns, int rows)
{
    NumberLayer* board = screen_->getNumberLayer();
    if (!board || !board->isRunning())
        return;
    int from = board->getSelectMass() >= 0 ? board->getSelectMass() : standingOn_;
    int to = kCentreMass;
    if (from >= 0) {
        const int row = std::clamp(from / 9 + rows, 0, 8);
        const int column = std::clamp(from % 9 + columns, 0, 8);
        to = row * 9 + column;
    }
    board->standOnMass(to);
    standingOn_ = board->getSelectMass() >= 0 ? -1 : to;
}
