#pragma once

#include <string>

// Whether the file at `path` is a game database the player may load in place of theirs: a
// sound SQLite file with exactly the game's schema (no trigger, view or table of its own, which
// could delete or bloat the progress on every save). "" when it is; otherwise why not, in a word
// the page turns into the player's language.
std::string gameDatabaseProblem(const std::string& path);
