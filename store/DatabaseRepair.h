#pragma once

#include <optional>
#include <string>

// The start-up check of the player's database. When it is damaged, or not the game's (SQLite's
// quick check finds fault, it is no database, or its schema is not exactly the game's: see
// store/databaseHealth.h), the damaged file is kept aside as "gamedata.db.damaged" (then "-2",
// "-3"... beside older ones), the progress rows and created questions that can still be read are
// copied into a fresh copy of the shipped database, and that copy takes its place. Progress stays
// on the puzzle it was made on: a question whose puzzle the fresh copy holds under another id
// (a copy made from an earlier shipped database) takes its own puzzle along; progress whose
// puzzle can be read nowhere stays in the damaged copy. Nothing is ever deleted. True when a
// repair was made.
bool repairDamagedDatabase();

// What the player is still to be told of the last repair. It is kept in "gamedata.db.repaired"
// from before the repaired file takes its place until it has been shown, so a kill right after
// a repair does not lose it: the next start tells it again.
struct RepairNotice {
    std::string keptAs;  // the damaged copy
    int leftBehind = 0;  // questions whose progress stayed in it, their puzzle unreadable
};
std::optional<RepairNotice> pendingRepairNotice();
void repairNoticeShown();
