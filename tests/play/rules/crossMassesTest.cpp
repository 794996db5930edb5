#include "play/rules/crossMasses.h"

#include <gtest/gtest.h>

#include <array>

// Masses off the diagonal too: on it a box found from the row instead of the column looks right.
TEST(CrossMasses, RowLeftToRightColumnTopToBottomThenTheRestOfTheBox)
{
    struct Case {
        int mass;
        std::array<int, 20> peers;
    };
    const Case cases[] = {
        {0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 18, 27, 36, 45, 54, 63, 72, 10, 11, 19, 20}},
        {40, {36, 37, 38, 39, 41, 42, 43, 44, 4, 13, 22, 31, 49, 58, 67, 76, 30, 32, 48, 50}},
        {80, {72, 73, 74, 75, 76, 77, 78, 79, 8, 17, 26, 35, 44, 53, 62, 71, 60, 61, 69, 70}},
        {7, {0, 1, 2, 3, 4, 5, 6, 8, 16, 25, 34, 43, 52, 61, 70, 79, 15, 17, 24, 26}},
        {33, {27, 28, 29, 30, 31, 32, 34, 35, 6, 15, 24, 42, 51, 60, 69, 78, 43, 44, 52, 53}},
        {55, {54, 56, 57, 58, 59, 60, 61, 62, 1, 10, 19, 28, 37, 46, 64, 73, 63, 65, 72, 74}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(crossMasses(c.mass), c.peers) << "mass " << c.mass;
}
