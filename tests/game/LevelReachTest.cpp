// The level check: which breakable bricks the ball can never reach, in the
// game's own window, for walls that seal bricks in, gaps just narrower and
// just wider than the ball, roofs with and without a way through, empty
// levels and the largest grid (the shipped levels: ShippedLevelsTest.cpp).
#include "game/LevelReach.h"

#include "game/LevelFile.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using Grid = LevelFile::Grid;
using Cell = LevelReach::Cell;

constexpr unsigned int kSolid = 1;
constexpr unsigned int kBlue = 2;

// A row of `columns` codes of `fill`, with `code` at each of `at`.
std::vector<unsigned int> Row(std::size_t columns, unsigned int fill,
                              std::vector<std::size_t> at = {}, unsigned int code = 0) {
    std::vector<unsigned int> row(columns, fill);
    for (std::size_t column : at) {
        row[column] = code;
    }
    return row;
}

struct ReachCase {
    const char* name;
    Grid grid;
    std::vector<Cell> unreachable;
};

void PrintTo(const ReachCase& c, std::ostream* out) {
    *out << c.name;
}

// 100 columns of 10.24 pixels: bricks 10 pixels wide, so k empty cells
// between two solid bricks leave a passage of (k + 1) * 10.24 - 10 pixels;
// 2 cells give 20.72 (the ball is 25 across), 3 give 30.96.
Grid ChimneyLevel(std::vector<std::size_t> gap) {
    Grid grid;
    grid.push_back(Row(100, kSolid, {gap[0]}, kBlue)); // the brick, sealed at the top
    grid.push_back(Row(100, kSolid, gap, 0));          // the only way to it
    return grid;
}

const ReachCase kCases[] = {
    {"EmptyFile", {}, {}},
    {"FirstRowWithoutCodes", {{}, {2, 2}}, {}},
    {"AllEmpty", Grid(8, Row(15, 0)), {}},
    {"OnlySolidBricks", Grid(8, Row(15, kSolid)), {}},
    {"OpenWall", {Row(15, kBlue), Row(15, 3)}, {}},
    {"WalledInAtTheTop", {{0, 1, 2, 1, 0}, {0, 1, 1, 1, 0}}, {{0, 2}}},
    {"WalledInOnEverySide", {{0, 1, 1, 1}, {0, 1, 5, 1}, {0, 1, 1, 1}}, {{1, 2}}},
    {"SolidRoof",
     {Row(15, kBlue), Row(15, kSolid), Row(15, 0)},
     {{0, 0},
      {0, 1},
      {0, 2},
      {0, 3},
      {0, 4},
      {0, 5},
      {0, 6},
      {0, 7},
      {0, 8},
      {0, 9},
      {0, 10},
      {0, 11},
      {0, 12},
      {0, 13},
      {0, 14}}},
    {"SolidRoofWithAGap", {Row(15, kBlue), Row(15, kSolid, {7}, 0), Row(15, 0)}, {}},
    {"GapNarrowerThanTheBall", ChimneyLevel({50, 51}), {{0, 50}}},
    {"GapWiderThanTheBall", ChimneyLevel({50, 51, 52}), {}},
    // Breakable bricks in the way break when touched: they seal nothing.
    {"BehindBreakableBricks", {{1, 3, 1}, {1, 2, 1}, {0, 0, 0}}, {}},
};

class LevelReachTable : public testing::TestWithParam<ReachCase> {};

TEST_P(LevelReachTable, FindsExactlyTheBricksTheBallCannotReach) {
    const ReachCase& c = GetParam();
    const LevelReach::Result result = LevelReach::Check(c.grid);
    EXPECT_TRUE(result.withinBounds);
    EXPECT_EQ(result.unreachable, c.unreachable);
    EXPECT_EQ(result.finishable(), c.unreachable.empty());
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelReachTable, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<ReachCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(LevelReach, AGridBeyondTheLayoutsBoundsIsNotFinishable) {
    const LevelReach::Result wide = LevelReach::Check({Row(101, kBlue)});
    EXPECT_FALSE(wide.withinBounds);
    EXPECT_FALSE(wide.finishable());
    EXPECT_FALSE(LevelReach::Check(Grid(101, Row(1, kBlue))).finishable());
}

TEST(LevelReach, TheLargestGridIsDecided) {
    Grid grid(100, Row(100, kBlue));
    grid[0] = Row(100, kSolid, {0}, kBlue); // the corner brick stays reachable from below
    EXPECT_TRUE(LevelReach::Check(grid).finishable());
}

} // namespace
