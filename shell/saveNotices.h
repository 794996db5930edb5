#pragma once

// Tells the player when a move could not be saved: one notice when saves start failing,
// saying why in plain words, and none again until a save has gone through. Installed at
// start; the game goes on, and the next move tries again.
void watchSaves();
void stopWatchingSaves();
