#pragma once

#include <string>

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
// Stores the writable folder in IndexedDB if a file in it changed since the last time.
void storeIfChanged();
// The game has ended itself (the back key on its first screen): the page leaves.
void leave();

}  // namespace page
