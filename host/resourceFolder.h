#pragma once

#include <string>

// The folder of the game's shipped assets when no --resources flag names one: beside an
// installed program the one its install put there (PREFIX/share/numberplace for
// PREFIX/bin/numberplace, wherever PREFIX was moved), else the resources/ it was built from.
std::string defaultResourceFolder();

// Empty when the game has a database to start from: the player's own in the writable
// directory, or the shipped one to copy. Otherwise the one-line reason it has none.
std::string missingDatabaseReason(const std::string& resourceFolder, const std::string& writableDir);
