#pragma once

#include "engine/events/KeyCode.h"
#include "engine/events/Touch.h"
#include "widgets/KeyFocus.h"

#include <map>
#include <string>

namespace engine {
class Widget;
}
class NumberPlaceLayer;

// The play screen from the keyboard. Every key goes through the handler of the on-screen key
// it stands for, with the phases of a touch on it, so saves, history and dialogs behave
// exactly as by touch:
//   1-9 (top row or keypad)     the number keys      Backspace, Delete   the eraser
//   M, Space                    the memo switch      Ctrl+Z              undo
//   Ctrl+Shift+Z, Ctrl+Y        redo (undo and redo held for a second: all steps, as held by touch)
//   the arrows                  move the selection over the board, from the centre when nothing
//                               is selected; a given mass can be stood on (the keys change nothing
//                               there, as touching it changes nothing)
//   Tab, Shift+Tab, Enter       frame a digit of the check sheet, and step the framed one
// A held key's repeats do nothing but move the selection. While a dialog is up the keys do
// nothing (the dialog hears Enter and the back key itself).
class PlayKeys {
public:
    // Hears the keys for `screen` while it is on the stage.
    static void listen(NumberPlaceLayer* screen);

    explicit PlayKeys(NumberPlaceLayer* screen);
    void handle(const engine::KeyEvent& event);

private:
    using Handler = void (NumberPlaceLayer::*)(engine::Widget*, engine::TouchPhase);
    struct OnScreenKey {
        std::string name;  // the on-screen key's node
        Handler handler;
    };

    bool dialogShowing() const;
    // The on-screen key that `event` stands for, if any.
    bool onScreenKeyFor(const engine::KeyEvent& event, OnScreenKey& key) const;
    // Runs the on-screen key's handler for one touch phase; false when the key is not there.
    bool touch(const OnScreenKey& key, engine::TouchPhase phase) const;
    void switchMemo() const;
    void moveSelection(int columns, int rows);

    NumberPlaceLayer* screen_;
    KeyFocus checkFocus_;
    std::map<engine::KeyCode, OnScreenKey> held_;  // keys whose touch began, until released
    int standingOn_ = -1;                          // the given mass the selection stands on
};
