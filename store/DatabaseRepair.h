#pragma once

// The start-up check of the player's database. When SQLite's quick check finds the file
// damaged (or it holds no game tables), the damaged file is kept aside as
// "gamedata.db.damaged" (then "-2", "-3"... beside older ones), the progress rows and created
// questions that can still be read are copied into a fresh copy of the shipped database, and
// that copy takes its place. Nothing is ever deleted. True when a repair was made.
bool repairDamagedDatabase();
