#pragma once

// Tells the player when the browser did not keep a move, as a save that fails on the desktop
// does: one notice when stores start failing, and none again until one has gone through.
// `errorName` is the name of the error the store of the player's folder in IndexedDB ended
// with ("QuotaExceededError" when the site's quota is used up); empty or null when it was stored.
void noteStoreFinished(const char* errorName);
