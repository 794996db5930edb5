#pragma once

// The page's accessible layer (web/a11y/accessibleLayer.js): elements with roles and names
// that mirror what the player sees, for a screen reader. Activating one is a finger's tap at
// the centre of its node, through the same path as a real finger; the reader's focus on a row
// of a list brings it to the middle of the list.
namespace accessibleMirror {

// Tells the page what can be reached now, when it differs from what it was told last; while
// one screen gives way to the next, it waits for the new one to settle.
void update();

}  // namespace accessibleMirror
