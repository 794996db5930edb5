#include "sudoku/houses.h"

namespace houses {
namespace {

struct Tables {
    std::array<std::array<int, 9>, kHouses> cells{};
    std::array<std::array<int, 3>, kMasses> housesOfMass{};
    std::array<std::array<int, kPeers>, kMasses> peers{};

    Tables()
    {
        for (int mass = 0; mass < kMasses; ++mass) {
            housesOfMass[mass] = {rowHouse(rowOf(mass)), columnHouse(columnOf(mass)), boxHouse(boxOf(mass))};
        }
        std::array<int, kHouses> filled{};
        for (int mass = 0; mass < kMasses; ++mass) {
            for (int house : housesOfMass[mass]) {
                cells[house][filled[house]++] = mass;
            }
        }
        for (int mass = 0; mass < kMasses; ++mass) {
            int count = 0;
            for (int other = 0; other < kMasses; ++other) {
                if (sees(mass, other)) {
                    peers[mass][count++] = other;
                }
            }
        }
    }
};

const Tables& tables()
{
    static const Tables instance;
    return instance;
}

}  // namespace

const std::array<int, 9>& cellsOf(int house) { return tables().cells[house]; }
const std::array<int, 3>& housesOf(int mass) { return tables().housesOfMass[mass]; }
const std::array<int, kPeers>& peersOf(int mass) { return tables().peers[mass]; }

}  // namespace houses
