#pragma once

#include <string>

// Where the play screen's board takes touches, in design points from the bottom left: the
// centre of a mass's band on the hit grid of nine equal bands (masses 0..80, row by row from
// the top left).
struct BoardPoint {
    float x;
    float y;
};
BoardPoint massCentre(int mass);

// The input-script line that taps the centre of a mass: "tap X Y\n".
std::string tapMass(int mass);
