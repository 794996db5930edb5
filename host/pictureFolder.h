#pragma once

#include <ctime>
#include <string>

// Where a shared picture is kept on the desktop, so the player can attach it by hand.

// The player's pictures folder as `xdg-user-dir PICTURES` names it; empty when the command is
// missing or fails, or names no folder of its own (only the home folder).
std::string picturesFolder();

// Copies the picture `source` into `folder` under a new name with the local date and time of
// `when` ("NumberPlace 2026-12-24 03.20.15.jpg", then "... (2).jpg" and on when taken). Never
// replaces a file and never writes through a link. Returns the new file's path; empty, with
// `error` set to the reason, when the copy cannot be made.
std::string keepPicture(const std::string& source, const std::string& folder, std::time_t when, std::string& error);
