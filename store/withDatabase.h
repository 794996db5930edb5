#pragma once

#include <exception>
#include <iostream>

#include "store/DatabaseExtra.h"
#include "store/record/DatabaseConnection.h"

// The frame of every store operation: its own connection on the game's database, closed
// before it returns. Whatever goes wrong ends the work quietly; the caller keeps what the
// work had built so far, which is the empty result when nothing was read.
template <class Work>
void withDatabase(Work&& work)
{
    try {
        DatabaseConnection connection;
        if (connection.open(DatabaseExtra::getDbPath())) {
            work(connection);
        }
    } catch (const std::exception& error) {
        std::cerr << "store: " << error.what() << '\n';
    }
}
