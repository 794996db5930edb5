#pragma once

#include <functional>
#include <string>

// Shows `text` (already in the player's language) for a few seconds over whatever screen is
// running, also across a change of screen, without stopping play. A newer notice waits until
// the one showing has gone.
void showPlayerNotice(const std::string& text);
// The same; `whenShown` runs once the notice stands on the screen in full, faded in (never,
// when the game ends before).
void showPlayerNoticeThen(const std::string& text, std::function<void()> whenShown);

// How long a notice stays on the screen, in seconds.
constexpr double kPlayerNoticeSeconds = 4.0;
