#pragma once

#include <string>

namespace engine {

// What a node is to a player who cannot see the screen. A host with a screen reader mirrors the
// nodes that have a role; a node of a role that stands for a thing (a button, a row, a cell, a
// text, a timer) speaks for everything drawn inside it, while a dialog or a grid holds the
// accessible nodes inside it.
enum class AccessibleRole {
    None,     // not told; its children may be
    Button,   // a tap does something
    Switch,   // a tap turns something on or off
    ListRow,  // a row of a list a tap opens
    Cell,     // a square of a grid a tap selects
    Text,     // words to read
    Heading,  // the title of a screen or of a part of a list
    Timer,    // a clock
    Grid,     // holds cells, row by row
    Dialog,   // holds a question's text and its buttons; nothing behind it can be reached
};

// A role and the name a screen reader says; an empty name is the text the node shows.
struct Accessible {
    AccessibleRole role = AccessibleRole::None;
    std::string name;
    bool on = false;  // a switch turned on, a cell selected
};

}  // namespace engine
