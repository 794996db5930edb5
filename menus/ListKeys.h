#pragma once

#include "engine/events/KeyCode.h"
#include "widgets/KeyFocus.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Node;
class TableView;
class TableViewCell;
class Widget;
}  // namespace engine

// A list screen from the keyboard. A highlighted row stands where the finger would go; it is
// drawn only once a key is used, and a touch anywhere on the screen hides it again:
//   Up, Down              the row above or below      Page Up, Page Down   a listful up or down
//   Home, End             the first or the last row   Enter                a tap on the row
//   Tab, Shift+Tab        the screen's buttons in turn, framed; Enter then presses the framed one,
//                         and the row keys go back to the rows
// The list scrolls to keep the row in sight, and a heading above it. Before the highlight shows, the keys move from the
// row it stood on when that is still in sight, else from the top row in sight. Rows a tap does
// nothing on (headings) are passed over. A button's key does what a tap on the button does, while
// it is shown and enabled; a key for a button of the rows presses the highlighted row's. While a
// dialog is up the keys do nothing (it hears Enter itself). Enter while no highlight shows only
// shows it: a row opens only once the player sees which one it is.
class ListKeys {
public:
    struct ButtonKey {
        engine::KeyCode code;
        std::string buttonName;  // the button's node
        std::function<void(engine::Widget*)> press;
        bool onHighlightedRow = false;  // the button of the highlighted row, not of the screen
    };

    // Hears the keys for `screen` while it is on the stage, over the rows of `table`; rows for
    // which `selectable` is false are passed over.
    // `tabStops` are the screen's buttons in the order Tab goes through them.
    void listen(engine::Node* screen, engine::TableView* table, std::function<bool(int)> selectable,
                std::vector<ButtonKey> buttons, std::vector<KeyFocus::Stop> tabStops);
    // Gives a cell of row `row`, new in sight, the highlight if it is the highlighted row.
    void dress(engine::TableViewCell* cell, int row) const;
    // Whether a dialog is up on the screen; the back key waits for it, as the other keys do.
    bool dialogShowing() const;

private:
    void handle(const engine::KeyEvent& event);
    // The row the keys move from while the highlight is hidden.
    int startingRow() const;
    int rowsInSight() const;
    // Highlights the selectable row nearest `row`, looking first in the direction `step` (+1 or -1).
    void moveTo(int row, int step);
    void open();
    void pressButton(const ButtonKey& key) const;
    void showHighlight(bool shown);
    void hideAll();

    engine::Node* screen_ = nullptr;
    engine::TableView* table_ = nullptr;
    std::function<bool(int)> selectable_;
    std::vector<ButtonKey> buttons_;
    KeyFocus buttonFocus_;
    int row_ = -1;
    bool shown_ = false;
};
