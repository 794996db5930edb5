/*
 * Collects the peers of a mass by walking its houses and skipping repeats.
 */
#include "play/rules/crossMasses.h"

#include <algorithm>

std::array<int, houses::kPeers> crossMasses(int mass)
{
    std::array<int, houses::kPeers> peers{};
    int count = 0;
    for (int house : houses::housesOf(mass)) {
        for (int peer : houses::cellsOf(house)) {
            const auto listed = peers.begin() + count;
            // Only the filled part is searched: unused slots hold 0 and would make mass 0 look
            // listed already.
            if (peer != mass && std::find(peers.begin(), listed, peer) == listed)
                peers[count++] = peer;
        }
    }
    return peers;
}
