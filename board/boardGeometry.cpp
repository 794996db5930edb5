#include "board/boardGeometry.h"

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

std::vector<int> getCrossMassNumber(int mass)
{
    const int row = mass / 9;
    const int column = mass % 9;
    const int boxRow = 3 * (mass / 27);
    const int boxColumn = 3 * (column / 3);
    std::vector<int> peers;
    peers.reserve(20);
    for (int k = 0; k < 9; ++k) {
        if (k != column)
            peers.push_back(row * 9 + k);
    }
    for (int i = 0; i < 9; ++i) {
        if (i != row)
            peers.push_back(column + 9 * i);
    }
    for (int r = boxRow; r < boxRow + 3; ++r) {
        if (r == row)
            continue;
        for (int c = boxColumn; c < boxColumn + 3; ++c) {
            if (c != column)
                peers.push_back(r * 9 + c);
        }
    }
    return peers;
}

}  // namespace boardGeometry
