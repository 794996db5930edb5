#pragma once

// SQLite's files as the store opens them, with every write to a database in the player's
// folder noted by block. When a connection lets go of its write lock the transaction is
// whole in the file, and the page is handed the blocks it changed, to keep in IndexedDB
// (web/page/savedGames.js); journals are never kept there, since each hand-over is stored
// in one IndexedDB transaction of its own. Installed as SQLite's default file system before
// the store first opens a database.
void installChangedBlocksVfs(const char* folder);

// The size of a block, as the page stores them (the build gives both the same figure).
constexpr int kSavedBlockBytes = NP_SAVED_BLOCK_BYTES;
