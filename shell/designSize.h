#pragma once

// The game's design area in points, portrait: every screen is laid out in it, and the view
// scales it into the window with the show-all policy.
inline constexpr float kDesignWidth = 320;
inline constexpr float kDesignHeight = 548;
