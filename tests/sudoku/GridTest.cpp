#include "sudoku/Grid.h"

#include <gtest/gtest.h>

#include <string>

TEST(Grid, ParsesOnlyEightyOneDigitsOrDots)
{
    const std::string zeros(81, '0');
    struct Case {
        std::string text;
        bool parses;
    };
    const Case cases[] = {
        {zeros, true},
        {std::string(81, '.'), true},
        {"123456789" + zeros.substr(9), true},
        {zeros.substr(1), false},
        {zeros + "0", false},
        {"", false},
        {"x" + zeros.substr(1), false},
        {zeros.substr(1) + " ", false},
        {zeros.substr(1) + "/", false},
        {zeros.substr(1) + ":", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Grid::parse(c.text).has_value(), c.parses) << '"' << c.text << '"';
    }
    const auto grid = Grid::parse("..3" + zeros.substr(3));
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->toString(), "003" + zeros.substr(3)) << "a dot reads as a blank";
    EXPECT_EQ(grid->givenCount(), 1);
}
