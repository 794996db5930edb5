#include "board/geometry/boardGeometry.h"

#include <gtest/gtest.h>

using namespace boardGeometry;

TEST(BoardGeometry, MassPositionsLeaveGapsBetweenMassesAndWiderOnesBetweenBoxes)
{
    const float expected[] = {0, 35.4f, 70.8f, 107.2f, 142.6f, 178.0f, 214.4f, 249.8f, 285.2f};
    for (int k = 0; k < 9; ++k)
        EXPECT_NEAR(getMassPosition(k), expected[k], 1e-4) << k;
}

TEST(BoardGeometry, HitGridIsNineEqualBands)
{
    struct Case {
        float x, y;
        int mass;
    };
    const float band = 320.0f / 9.0f;
    const Case cases[] = {
        {1, 1, 0},           {319, 1, 8},          {1, 319, 72},
        {319, 319, 80},      {band, 1, 1},         {band - 0.01f, 1, 0},  // a column boundary belongs to the right
        {1, band, 0},        {1, band + 0.01f, 9},                        // a row boundary belongs to the row above
        {35.45f, 35.45f, 0},                                              // the gap between masses still hits a mass
    };
    for (const Case& c : cases) {
        EXPECT_EQ(getMassFromPosition(c.x, c.y, 320, 320), c.mass) << c.x << "," << c.y;
        EXPECT_EQ(getMassInsideBoard(c.x, c.y, 320, 320), c.mass) << c.x << "," << c.y;
    }
    EXPECT_EQ(getMassFromPosition(10, 0, 320, 320), -9) << "the top edge lies outside the hit grid";
    EXPECT_EQ(getMassInsideBoard(10, 0, 320, 320), 0) << "top edge";
    EXPECT_EQ(getMassInsideBoard(320, 10, 320, 320), 8) << "right edge";
    EXPECT_EQ(getMassInsideBoard(320, 0, 320, 320), 8) << "top-right corner";
}

TEST(BoardGeometry, MassCornerPointMapsBackToTheMass)
{
    const float band = 320.0f / 9.0f;
    for (int mass = 0; mass < 81; ++mass) {
        const float x = band * static_cast<float>(mass % 9);
        const float y = band * static_cast<float>(mass / 9 + 1);
        EXPECT_EQ(getMassFromPosition(x, y, 320, 320), mass);
    }
}
