// Where a level's bricks go, without OpenGL: the bounds of the grids the
// game lays out, and time and memory that follow the bricks rather than
// rows times columns. Positions, sizes and colours of real bricks are
// checked on a GL context in GameLevelTest.
#include "game/GameLevelLayout.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Grid = GameLevelLayout::Grid;

Grid Rows(std::size_t rows, std::size_t columns, unsigned int code = 2) {
    return Grid(rows, std::vector<unsigned int>(columns, code));
}

TEST(GameLevelLayoutBounds, HoldAtTheLimitsAndRefuseOneBeyond) {
    constexpr std::size_t kRows = GameLevelLayout::kMaxRows;
    constexpr std::size_t kColumns = GameLevelLayout::kMaxColumns;
    struct Case {
        const char* what;
        Grid grid;
        bool within;
    };
    Grid blankLinesBelow = Rows(1, 15);
    blankLinesBelow.resize(kRows + 1);
    Grid longLaterRow = Rows(2, kColumns);
    longLaterRow[1].resize(100 * kColumns, 2);
    const Case cases[] = {
        {"no rows", {}, true},
        {"the game's size", Rows(10, 15), true},
        {"rows and columns at the limits", Rows(kRows, kColumns), true},
        {"one row too many", Rows(kRows + 1, 1), false},
        {"one column too many", Rows(1, kColumns + 1), false},
        {"blank lines count as rows", blankLinesBelow, false},
        // Columns come from the first row; the layout ignores the rest.
        {"a long later row", longLaterRow, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GameLevelLayout::WithinBounds(c.grid), c.within) << c.what;
    }
}

// A first row of 20000 zeros over 20000 empty lines is a 60 KB file. Laid
// out cell by cell, or with room reserved for rows times columns, it would
// take gigabytes; it holds no brick, so it takes nothing.
TEST(GameLevelLayoutPlace, WideEmptyGridPlacesNothing) {
    Grid grid = Rows(1, 20000, 0);
    grid.resize(20001);
    EXPECT_TRUE(GameLevelLayout::Place(grid, 1024, 384).empty());
}

// Only the codes within the first row's columns make bricks, in row-major
// order, whatever the other rows hold.
TEST(GameLevelLayoutPlace, BricksFollowTheCodesOfTheColumns) {
    const Grid grid = {{0, 3, 0}, {}, {1, 0, 2, 7, 7}, {5}};
    const auto bricks = GameLevelLayout::Place(grid, 300, 400);
    ASSERT_EQ(bricks.size(), 4u);
    const unsigned int codes[] = {3, 1, 2, 5};
    const float xs[] = {100, 0, 200, 0};
    const float ys[] = {0, 200, 200, 300};
    for (std::size_t i = 0; i < bricks.size(); ++i) {
        SCOPED_TRACE("brick " + std::to_string(i));
        EXPECT_EQ(bricks[i].code, codes[i]);
        EXPECT_EQ(bricks[i].position, glm::vec2(xs[i], ys[i]));
        EXPECT_EQ(bricks[i].width, 100);
        EXPECT_EQ(bricks[i].height, 100);
    }
}

} // namespace
