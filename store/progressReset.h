#pragma once

#include "store/StoreOutcome.h"

// Resets of the player's progress (results and saved inputs together), each in one transaction:
// a kill or a failure in the middle leaves everything as it was, never a half reset.

// One question's result and saved inputs.
StoreOutcome resetProgress(int questionId);
// Every question's.
StoreOutcome resetAllProgress();
