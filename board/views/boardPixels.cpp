#include "board/views/boardPixels.h"

#include "board/geometry/boardGeometry.h"

#include <cmath>
#include <functional>

namespace boardPixels {

namespace {

using boardGeometry::getMassPosition;
using boardGeometry::kBoardSize;
using boardGeometry::kMassSize;

const engine::Color3B kLineColor{43, 45, 66};
// The background art draws the borders this far beyond the masses' outer edges.
constexpr float kBorderReach = 2;

float farEdge(int k) { return getMassPosition(k) + kMassSize; }

// One axis: `pixel` maps a board coordinate to the frame's pixels along it. The far edge of
// each mass is rounded; the near edge of the next one follows at the line's whole width.
std::vector<std::pair<float, float>> axisEdges(const std::function<float(float)>& pixel)
{
    const float unit = pixel(1) - pixel(0);
    const float direction = unit < 0 ? -1.0f : 1.0f;
    std::vector<std::pair<float, float>> edges;
    edges.emplace_back(pixel(getMassPosition(0)), std::round(pixel(getMassPosition(0))));
    for (int k = 0; k < 9; ++k) {
        const float far = std::round(pixel(farEdge(k)));
        edges.emplace_back(pixel(farEdge(k)), far);
        if (k == 8)
            break;
        const float line = getMassPosition(k + 1) - farEdge(k);
        const float width = std::max(1.0f, std::round(line * std::fabs(unit)));
        edges.emplace_back(pixel(getMassPosition(k + 1)), far + direction * width);
    }
    return edges;
}

void fill(engine::Renderer& renderer, const engine::AffineTransform& toWorld, uint8_t opacity, float x0, float y0,
          float x1, float y1)
{
    renderer.fillRect(engine::Rect(x0, y0, x1 - x0, y1 - y0), toWorld, engine::Color4B(kLineColor, opacity));
}

}  // namespace

engine::PixelGrid grid(const engine::Renderer& renderer, const engine::AffineTransform& toWorld)
{
    engine::PixelGrid grid;
    grid.columns = axisEdges([&](float x) { return renderer.toPixel(toWorld.apply(engine::Vec2(x, 0))).x; });
    grid.rows = axisEdges([&](float y) { return renderer.toPixel(toWorld.apply(engine::Vec2(0, y))).y; });
    return grid;
}

void drawLines(engine::Renderer& renderer, const engine::AffineTransform& toWorld, uint8_t opacity)
{
    const float bottom = getMassPosition(0) - kBorderReach;
    const float top = kBoardSize + kBorderReach;
    for (int k : {2, 5}) {
        fill(renderer, toWorld, opacity, farEdge(k), bottom, getMassPosition(k + 1), top);
        fill(renderer, toWorld, opacity, 0, farEdge(k), kBoardSize, getMassPosition(k + 1));
    }
    fill(renderer, toWorld, opacity, 0, bottom, kBoardSize, getMassPosition(0));
    fill(renderer, toWorld, opacity, 0, farEdge(8), kBoardSize, top);
}

}  // namespace boardPixels
