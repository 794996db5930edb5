#pragma once

#include "engine/core/AffineTransform.h"
#include "engine/render/Renderer.h"

#include <cstdint>

// The board on the screen's whole pixels, at any window size: the cell edges go to whole
// pixels so that every thin line (between the masses of a box) has one width and every thick
// line (between the boxes) another, the masses taking up the difference; the thick lines and
// the board's top and bottom border are filled solid over the background art, so their edges
// stay hard.
namespace boardPixels {

// The cell edges of the board drawn with `toWorld` (the board's own space to the world).
engine::PixelGrid grid(const engine::Renderer& renderer, const engine::AffineTransform& toWorld);

// The thick lines and the borders, under the masses.
void drawLines(engine::Renderer& renderer, const engine::AffineTransform& toWorld, uint8_t opacity);

}  // namespace boardPixels
