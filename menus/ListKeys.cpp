#include "menus/ListKeys.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/KeyListener.h"
#include "engine/events/TouchListener.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TableViewCell.h"
#include "engine/ui/TableViewDelegate.h"
#include "engine/ui/Widget.h"
#include "menus/menuParts.h"
#include "shell/sceneSwitching.h"
#include "widgets/ModalAlert.h"
#include "widgets/dialogParts.h"

#include <algorithm>

namespace {

using engine::KeyCode;

// In front of the whole screen but behind its dialogs, so it hears every touch on the screen
// first (without taking it) and none made on a dialog.
constexpr int kTouchWatcherZ = kDialogZ - 1;

}  // namespace

void ListKeys::listen(engine::Node* screen, engine::TableView* table, std::function<bool(int)> selectable,
                      std::vector<ButtonKey> buttons, std::vector<KeyFocus::Stop> tabStops)
{
    screen_ = screen;
    table_ = table;
    selectable_ = std::move(selectable);
    buttons_ = std::move(buttons);
    buttonFocus_ = KeyFocus(screen, std::move(tabStops));

    auto* keys = engine::KeyListener::create();
    keys->onKeyEvent = [this](const engine::KeyEvent& event) { handle(event); };
    screen->getEventDispatcher()->addListener(keys, screen);

    engine::Node* watcher = engine::Node::create();
    screen->addChild(watcher, kTouchWatcherZ);
    auto* touches = engine::TouchListener::create();
    touches->onTouchBegan = [this](engine::Touch*) {
        hideAll();
        return false;
    };
    screen->getEventDispatcher()->addListener(touches, watcher);
}

void ListKeys::dress(engine::TableViewCell* cell, int row) const { setRowKeyLook(cell, shown_ && row == row_); }

bool ListKeys::dialogShowing() const
{
    const auto& children = screen_->getChildren();
    return std::any_of(children.begin(), children.end(),
                       [](engine::Node* child) { return dynamic_cast<ModalAlert*>(child) != nullptr; });
}

void ListKeys::handle(const engine::KeyEvent& event)
{
    if (!event.pressed || event.ctrl || event.alt || !table_ || dialogShowing())
        return;
    const int last = table_->numberOfCells() - 1;
    // The list may have lost rows since the highlight moved.
    const bool onARow = shown_ && row_ <= last;
    const int from = onARow ? row_ : startingRow();
    // The first step of a list that shows no highlight, or was scrolled away from it, shows the
    // row the keys begin from.
    const int step = onARow || from == row_ ? 1 : 0;
    switch (event.code) {
        case KeyCode::Up:
            return moveTo(from - step, -1);
        case KeyCode::Down:
            return moveTo(from + step, 1);
        case KeyCode::PageUp:
            return moveTo(from - rowsInSight(), -1);
        case KeyCode::PageDown:
            return moveTo(from + rowsInSight(), 1);
        case KeyCode::Home:
            return moveTo(0, 1);
        case KeyCode::End:
            return moveTo(last, -1);
        default:
            break;
    }
    if (event.code == KeyCode::Tab) {
        showHighlight(false);
        return buttonFocus_.move(event.shift ? -1 : 1, true);
    }
    if (event.repeat)
        return;
    if (event.code == KeyCode::Enter) {
        if (buttonFocus_.press())
            return;
        if (onARow)
            return open();
        return moveTo(from, 1);
    }
    for (const ButtonKey& key : buttons_)
        if (key.code == event.code && !event.shift)
            return pressButton(key);
}

int ListKeys::startingRow() const
{
    if (table_->isRowWhollyInSight(row_))
        return row_;
    for (int row = 0; row < table_->numberOfCells(); ++row)
        if (table_->isRowWhollyInSight(row) && selectable_(row))
            return row;
    return 0;
}

int ListKeys::rowsInSight() const
{
    int count = 0;
    for (int row = 0; row < table_->numberOfCells(); ++row)
        count += table_->isRowWhollyInSight(row) ? 1 : 0;
    return std::max(1, count);
}

void ListKeys::moveTo(int row, int step)
{
    const int count = table_->numberOfCells();
    if (count == 0)
        return;
    row = std::clamp(row, 0, count - 1);
    int found = -1;
    for (int direction : {step, -step}) {
        for (int at = row; found < 0 && at >= 0 && at < count; at += direction)
            if (selectable_(at))
                found = at;
    }
    if (found < 0)
        return;
    hideAll();
    row_ = found;
    table_->scrollToShowRow(row_);
    // A heading shows with the rows below it.
    if (row_ > 0 && !selectable_(row_ - 1))
        table_->scrollToShowRow(row_ - 1);
    showHighlight(true);
}

void ListKeys::open()
{
    table_->scrollToShowRow(row_);
    engine::TableViewCell* cell = table_->cellAtIndex(row_);
    if (cell && table_->getDelegate())
        table_->getDelegate()->tableCellTouched(table_, cell);
}

void ListKeys::pressButton(const ButtonKey& key) const
{
    engine::Node* holder = screen_;
    if (key.onHighlightedRow)
        holder = shown_ ? table_->cellAtIndex(row_) : nullptr;
    engine::Widget* button = holder ? findChildrenFront(holder, key.buttonName) : nullptr;
    // A button that a touch could not press (hidden or disabled) does nothing.
    if (button && button->isShown() && button->isEnabled())
        key.press(button);
}

void ListKeys::hideAll()
{
    buttonFocus_.hide();
    showHighlight(false);
}

void ListKeys::showHighlight(bool shown)
{
    shown_ = shown;
    if (engine::TableViewCell* cell = table_ ? table_->cellAtIndex(row_) : nullptr)
        setRowKeyLook(cell, shown);
}
