#include "board/geometry/boardGeometry.h"

#include <algorithm>

namespace boardGeometry {

float getMassPosition(int k) { return static_cast<float>(k * 34.4 + 2 * (k / 3) + (k - k / 3)); }

namespace {

struct GridCell {
    int column;
    int v;  // 8 for the top row down to 0 for the bottom row
};

GridCell gridCellAt(float x, float yFromTop, float width, float height)
{
    return {static_cast<int>(x / (width / 9.0f)), static_cast<int>(9.0f - yFromTop / (height / 9.0f))};
}

}  // namespace

int getMassFromPosition(float x, float yFromTop, float width, float height)
{
    const GridCell cell = gridCellAt(x, yFromTop, width, height);
    return cell.column + (9 - cell.v) * 9 - 9;
}

int getMassInsideBoard(float x, float yFromTop, float width, float height)
{
    const GridCell cell = gridCellAt(x, yFromTop, width, height);
    const int column = std::clamp(cell.column, 0, 8);
    const int row = std::clamp(8 - cell.v, 0, 8);
    return row * 9 + column;
}

}  // namespace boardGeometry
