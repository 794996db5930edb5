#pragma once

#include <string>

// A well-known puzzle with 51 blank masses and its only solution.
namespace samplePuzzle {

inline const std::string kQuestion =
    "530070000600195000098000060800060003400803001700020006060000280000419005000080079";
inline const std::string kAnswer = "534678912672195348198342567859761423426853791713924856961537284287419635345286179";
constexpr int kBlankCount = 51;

}  // namespace samplePuzzle
