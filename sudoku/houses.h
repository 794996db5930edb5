#pragma once

#include <array>
#include <cstdint>

// The 27 houses of the board (9 rows, 9 columns, 9 boxes) and the peers of every mass,
// as fixed tables. Houses 0-8 are rows, 9-17 columns, 18-26 boxes.
namespace houses {

constexpr int kMasses = 81;
constexpr int kHouses = 27;
constexpr int kPeers = 20;

constexpr int rowOf(int mass) { return mass / 9; }
constexpr int columnOf(int mass) { return mass % 9; }
constexpr int boxOf(int mass) { return (mass / 27) * 3 + (mass % 9) / 3; }
constexpr int massAt(int row, int column) { return row * 9 + column; }

constexpr int rowHouse(int row) { return row; }
constexpr int columnHouse(int column) { return 9 + column; }
constexpr int boxHouse(int box) { return 18 + box; }
constexpr bool isBox(int house) { return house >= 18; }

// The nine masses of a house, in mass-index order.
const std::array<int, 9>& cellsOf(int house);
// The three houses a mass belongs to: its row, its column and its box.
const std::array<int, 3>& housesOf(int mass);
// The twenty other masses that share a house with the mass.
const std::array<int, kPeers>& peersOf(int mass);

constexpr bool sees(int a, int b)
{
    return a != b && (rowOf(a) == rowOf(b) || columnOf(a) == columnOf(b) || boxOf(a) == boxOf(b));
}

}  // namespace houses
