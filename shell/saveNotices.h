#pragma once

#include <string>

// Tells the player when their play could not be saved: one notice when saves start failing,
// saying why in plain words, and none again until a save has gone through. The game goes on,
// and the next move tries again. `notSaved` is the notice (`saveFailureNotice`), empty when the
// save went through.
void noteSaveOutcome(const std::string& notSaved);

// For a game that can show the player's progress but save nothing: shows `notice`
// (`nothingSavedNotice`), and no save failure is told again.
void tellNothingCanBeSaved(const std::string& notice);

// A new game: the next failing save is told again.
void forgetSaveNotices();
