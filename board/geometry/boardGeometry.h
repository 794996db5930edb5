#pragma once

// Where the 81 masses sit on the 320 x 320 board and how a touch maps onto them.
// Masses are numbered 0..80 row by row from the top-left one.
namespace boardGeometry {

constexpr int kMassCount = 81;
constexpr float kMassSize = 34.4f;
constexpr float kBoardSize = 320.0f;

// Offset of row or column k (0..8): one unit between masses, two between boxes.
float getMassPosition(int k);

// Mass under a point measured from the board's top-left corner (y grows downwards), on the hit
// grid of nine equal bands; points on the top or right edge give an index outside 0..80.
int getMassFromPosition(float x, float yFromTop, float width, float height);

// The mass under a top-down point inside the board; a point on the top or right edge (which the
// hit grid puts outside the board) counts for the border mass it touches.
int getMassInsideBoard(float x, float yFromTop, float width, float height);

}  // namespace boardGeometry
