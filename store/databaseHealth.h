#pragma once

#include <string>

// What a database file is, as far as the game can tell without changing it.
enum class DatabaseHealth {
    Sound,    // a sound SQLite file with exactly the game's schema
    Damaged,  // SQLite's quick check finds fault, or the file is no database
    Foreign,  // sound, but not the game's schema: a table or column missing or changed, a table,
              // index, trigger or view of its own (a trigger could delete or bloat on every save)
    Unknown,  // it cannot be looked at now (missing, locked, unreadable)
};

// The one check of a database from elsewhere: the desktop's repair at start-up and the page's
// Saves control both ask it. The file's log is left as it is.
DatabaseHealth databaseHealth(const std::string& path);
