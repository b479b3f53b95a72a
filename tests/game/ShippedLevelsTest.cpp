// The four level files the game ships: each one reads as a full rectangle
// of known codes, each can be cleared, and together they use every tile
// code and grow harder from one level to the next.
#include "game/LevelFile.h"
#include "game/LevelList.h"
#include "game/LevelReach.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using Grid = LevelFile::Grid;

constexpr unsigned int kEmpty = 0;
constexpr unsigned int kSolid = 1;
// Codes 6 and above all make the same white brick; larger codes in a
// shipped file would be typing errors.
constexpr unsigned int kLargestSaneCode = 9;

Grid ReadShippedLevel(const char* name) {
    const std::string path = std::string(KLINKERT_SOURCE_DIR) + "/assets/" + name;
    Grid grid;
    EXPECT_EQ(LevelFile::Read(path.c_str(), grid), LevelFile::Outcome::Read) << path;
    return grid;
}

bool IsBreakable(unsigned int code) {
    return code != kEmpty && code != kSolid;
}

// Whether the ball can reach every breakable brick: the game's own check,
// in the game's window (game/LevelReach.h).
bool IsClearable(const Grid& grid) {
    return LevelReach::Check(grid).finishable();
}

int Count(const Grid& grid, bool (*wanted)(unsigned int)) {
    int count = 0;
    for (const auto& row : grid) {
        for (unsigned int code : row) {
            count += wanted(code) ? 1 : 0;
        }
    }
    return count;
}

TEST(ClearableCheck, TellsSealedBricksFromReachableOnes) {
    struct Case {
        const char* what;
        Grid grid;
        bool clearable;
    };
    const Case cases[] = {
        {"open wall", {{2, 3}, {0, 4}}, true},
        {"bricks behind a gap in a solid row", {{2, 2, 2}, {1, 0, 1}}, true},
        {"bricks behind a breakable brick in a solid row", {{2, 2, 2}, {1, 3, 1}}, true},
        {"bricks above a closed solid row", {{2, 2, 2}, {1, 1, 1}}, false},
        {"brick in a solid pocket", {{1, 1, 1}, {1, 5, 1}, {0, 1, 0}}, false},
        {"diagonal gap lets nothing through", {{2, 1}, {1, 0}}, false},
        {"path along the side edge", {{2, 1, 1}, {0, 1, 2}, {0, 0, 0}}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsClearable(c.grid), c.clearable) << c.what;
    }
}

TEST(ShippedLevels, AreFullRectanglesOfSaneCodes) {
    for (const char* name : kLevelFiles) {
        const Grid grid = ReadShippedLevel(name);
        ASSERT_GE(grid.size(), 6u) << name;
        ASSERT_LE(grid.size(), 10u) << name;
        const size_t columns = grid.front().size();
        EXPECT_GE(columns, 10u) << name;
        for (size_t y = 0; y < grid.size(); ++y) {
            EXPECT_EQ(grid[y].size(), columns) << name << " row " << y;
            for (unsigned int code : grid[y]) {
                EXPECT_LE(code, kLargestSaneCode) << name << " row " << y;
            }
        }
    }
}

TEST(ShippedLevels, EachCanBeClearedAndHasSolidObstacles) {
    for (const char* name : kLevelFiles) {
        const Grid grid = ReadShippedLevel(name);
        EXPECT_TRUE(IsClearable(grid)) << name;
        EXPECT_GT(Count(grid, [](unsigned int code) { return code == kSolid; }), 0) << name;
    }
}

TEST(ShippedLevels, TogetherUseEveryTileCode) {
    std::set<unsigned int> used;
    for (const char* name : kLevelFiles) {
        for (const auto& row : ReadShippedLevel(name)) {
            for (unsigned int code : row) {
                used.insert(code < 6 ? code : 6);
            }
        }
    }
    EXPECT_EQ(used, (std::set<unsigned int>{0, 1, 2, 3, 4, 5, 6}));
}

TEST(ShippedLevels, EachLevelHasMoreBricksAndMoreSolidOnesThanTheOneBefore) {
    int breakable = 0;
    int solid = 0;
    for (const char* name : kLevelFiles) {
        const Grid grid = ReadShippedLevel(name);
        const int levelBreakable = Count(grid, IsBreakable);
        const int levelSolid = Count(grid, [](unsigned int code) { return code == kSolid; });
        EXPECT_GT(levelBreakable, breakable) << name;
        EXPECT_GT(levelSolid, solid) << name;
        breakable = levelBreakable;
        solid = levelSolid;
    }
}

} // namespace
