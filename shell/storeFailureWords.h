#pragma once

#include "store/StoreOutcome.h"

// Why the store failed, in the player's language: a "store_failed_*" text, worded to follow a
// sentence's colon ("another program is using the saved games.").
const char* storeFailureWords(StoreFailure failure);

// The notice of a move that was not saved for that reason ("This move was not saved: the disk
// is full.").
const char* saveFailureNotice(StoreFailure failure);

// The notice of a game that shows the saved games but can save nothing for that reason (the
// folder read-only, the disk full).
const char* nothingSavedNotice(StoreFailure failure);
