#pragma once

#include "tools/puzzlegen/Catalogue.h"

#include <string>

// Writes the game's database file: the four tables, the puzzle pool and the built-in
// question lists. The player's tables ship empty.
class DatabaseWriter {
public:
    // The journal mode the file is left in. The game copies the file as it is, so it must be
    // complete on its own: the log is checkpointed into it before closing.
    static constexpr const char* kJournalMode = "WAL";

    // Whether a file can be made at path; asked before the puzzles are made, so that a bad
    // path fails at once. On failure puts the reason into error.
    static bool canWrite(const std::string& path, std::string& error);

    // Replaces the file at path only once the new one is complete. On failure returns false
    // and puts the reason into error.
    static bool write(const std::string& path, const Catalogue& catalogue, std::string& error);
};
