// libFuzzer target for the brick layout, driven from parsed tile data: the
// first four bytes are the level's width and height (16 bits each, low byte
// first: every size a window can take), the rest is the text of a level
// file, read by the level-file reader. Besides the sanitizers' checks, and
// libFuzzer's limits on memory and time (which catch room reserved for rows
// times columns, or a walk over cells that do not exist), it holds the
// layout to these properties:
// - the bounds hold exactly for grids within the row and column limits;
// - one brick per non-zero code within the first row's columns, none for
//   the cells a shorter row lacks, in row-major order, with its code;
// - every brick lies in its own cell of the level's rectangle: at the
//   cell's corner, as wide as the column truncated to whole pixels, as high
//   as the whole-pixel row, so no two bricks overlap and none leaves the
//   rectangle.
#include "game/GameLevelLayout.h"
#include "game/LevelFile.h"
#include "tests/fuzz/FuzzRequire.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

using Grid = GameLevelLayout::Grid;

constexpr std::size_t kSizeBytes = 4;

// Float positions of sizes below 65536 are within a few thousandths of a
// pixel of the exact ones.
constexpr double kTolerance = 1e-2;

bool Near(double actual, double expected) {
    return std::fabs(actual - expected) <= kTolerance;
}

void CheckBounds(const Grid& grid) {
    const bool within = grid.size() <= GameLevelLayout::kMaxRows &&
                        (grid.empty() || grid[0].size() <= GameLevelLayout::kMaxColumns);
    FuzzRequire(GameLevelLayout::WithinBounds(grid) == within,
                "the bounds hold exactly within the row and column limits");
}

void CheckBricks(const Grid& grid, unsigned width, unsigned height) {
    const auto bricks = GameLevelLayout::Place(grid, width, height);
    const std::size_t rows = grid.size();
    const std::size_t columns = rows > 0 ? grid[0].size() : 0;
    const double column = columns > 0 ? double(width) / double(columns) : 0;
    const unsigned row = rows > 0 ? height / unsigned(rows) : 0;
    std::size_t next = 0;
    for (std::size_t y = 0; y < rows; ++y) {
        for (std::size_t x = 0; x < columns && x < grid[y].size(); ++x) {
            if (grid[y][x] == 0) {
                continue;
            }
            FuzzRequire(next < bricks.size(), "one brick per non-zero code");
            const GameLevelLayout::Brick& brick = bricks[next++];
            FuzzRequire(brick.code == grid[y][x], "bricks in row-major order with their codes");
            FuzzRequire(Near(brick.position.x, double(x) * column) &&
                            Near(brick.position.y, double(y) * row),
                        "a brick at its cell's corner");
            FuzzRequire(brick.width >= 0 && brick.width <= column + kTolerance &&
                            brick.width > column - 1,
                        "a brick as wide as its column, truncated");
            FuzzRequire(brick.height == int(row), "a brick as high as its row");
            FuzzRequire(brick.position.x + brick.width <= width + kTolerance &&
                            brick.position.y + brick.height <= height,
                        "no brick leaves the level's rectangle");
        }
    }
    FuzzRequire(next == bricks.size(), "no brick beyond the codes of the columns");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < kSizeBytes) {
        return 0;
    }
    const unsigned width = data[0] | (data[1] << 8);
    const unsigned height = data[2] | (data[3] << 8);
    const std::string_view text(reinterpret_cast<const char*>(data + kSizeBytes),
                                size - kSizeBytes);
    const Grid grid = LevelFile::Parse(text);
    CheckBounds(grid);
    CheckBricks(grid, width, height);
    return 0;
}
