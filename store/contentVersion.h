#pragma once

#include <cstdint>

#include "store/StoreOutcome.h"

class DatabaseConnection;

// The version of a game database's shipped content (its puzzles and its built-in question
// lists), kept as the file's SQLite user_version, which no table holds: two files with the same
// version hold the same puzzle under every built-in question. It is made from the content
// itself, so a rebuilt database gets a version of its own; files made before it was kept have 0.

// The version the content of the database works out to: from 1 up.
Read<int64_t> contentVersionOf(DatabaseConnection& database);
// The version the file is stamped with; 0 for none.
Read<int64_t> stampedContentVersion(DatabaseConnection& database);
// Stamps the file with the version of its content.
StoreOutcome stampContentVersion(DatabaseConnection& database);
