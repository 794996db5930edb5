#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What the game's code asks of the page around it (web/page/numberplace.js), one JavaScript
// function each.
namespace page {

// A line in the browser's console.
void log(const std::string& line);
// Opens an http(s) address in a new tab.
void openInNewTab(const std::string& url);
// Whether this browser can share: the Web Share API, or the clipboard to fall back on.
bool canShare();
// Shares the text (and the picture in the file, when given) and later calls
// np_share_finished with 0 (shared) or 1 (failed or refused).
void share(const std::string& text, const std::string& picturePath);
// Stores in IndexedDB the files of the writable folder that changed outside SQLite (the
// settings, a picture, a database copied or replaced whole) since the last time.
void storeIfChanged();
// Stores these blocks of a database in the writable folder (and its size) in IndexedDB, in a
// transaction that starts as soon as the game's code returns to the page.
void storeBlocks(const std::string& path, const std::vector<uint32_t>& blocks);
// True while a store has started and not yet finished (or failed).
bool storing();
// The game has launched and its store is open; its first frame comes next.
void launched();
// The game could not launch: the page tells the player instead of loading for ever.
void cannotLaunch();
// The game has ended itself (the back key on its first screen): the page leaves.
void leave();

}  // namespace page
