#include "support/massTap.h"

namespace {

constexpr float kBoardTop = 508;
constexpr float kBand = 320.0f / 9;

}  // namespace

BoardPoint massCentre(int mass)
{
    return {(static_cast<float>(mass % 9) + 0.5f) * kBand, kBoardTop - (static_cast<float>(mass / 9) + 0.5f) * kBand};
}

std::string tapMass(int mass)
{
    const BoardPoint point = massCentre(mass);
    return "tap " + std::to_string(point.x) + " " + std::to_string(point.y) + "\n";
}
