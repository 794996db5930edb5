#pragma once

#include <string>

// The first of `base`, `base-2`, `base-3`... that is free beside the database, with the names of
// a log and an index after it free too: what the store keeps aside for a person to find is
// never written over.
std::string freeNameAside(const std::string& base);
