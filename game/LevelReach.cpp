// Game layer: the flood of the ball's possible centres from below the wall,
// on a 1-pixel lattice, against the level's solid bricks (see LevelReach.h).
#include "game/LevelReach.h"

#include "game/BallRules.h"
#include "game/GameLevelLayout.h"
#include "game/PlayArea.h"

#include <glm/vec2.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

constexpr unsigned int kSolidCode = 1;
// Half the diagonal of a lattice square of 1 pixel (0.7071...), with a
// margin for the rounding of float pixel positions near 1024 (about 1e-4):
// the shrunk circle stays smaller, the grown one larger, than exact.
constexpr float kHalfDiagonal = 0.71f;

struct PlacedBrick {
    LevelReach::Cell cell;
    bool solid;
    glm::vec2 corner;
    glm::ivec2 size;
};

// The lattice: one square per pixel of the window's width, from the top
// edge down to a row where no circle can touch the wall any more.
class Lattice {
public:
    Lattice(const LevelReach::Grid& grid, int levelHeight);

    // Fills the squares joined to the bottom row and marks the breakable
    // bricks touched from them.
    void Flood();
    std::vector<LevelReach::Cell> Untouched() const;

private:
    glm::vec2 centerOf(int x, int y) const { return {x + 0.5f, y + 0.5f}; }
    bool inWindow(int x, int y) const;
    bool isOpen(int x, int y) const;
    void touchBricksFrom(int x, int y);
    // The bricks whose cells lie within reach of a square's circle.
    template <class Visit> void forBricksNear(int x, int y, Visit visit) const;

    std::vector<PlacedBrick> mBricks;
    // The brick index per grid cell, -1 for none.
    std::vector<int> mCellBrick;
    std::vector<bool> mTouched;
    std::size_t mRows = 0;
    std::size_t mColumns = 0;
    float mUnitWidth = 0.0f;
    float mUnitHeight = 0.0f;
    int mWidth = kGameWidth;
    int mHeight = 0;
};

Lattice::Lattice(const LevelReach::Grid& grid, int levelHeight) {
    mRows = grid.size();
    mColumns = mRows > 0 ? grid[0].size() : 0;
    // Two diameters below the wall no circle touches a brick.
    mHeight = levelHeight + static_cast<int>(std::ceil(4.0f * kBallRadius)) + 2;
    if (mColumns == 0) {
        return;
    }
    const glm::vec2 unit =
        GameLevelLayout::CellSize(grid, kGameWidth, static_cast<unsigned int>(levelHeight));
    mUnitWidth = unit.x;
    mUnitHeight = unit.y;
    mCellBrick.assign(mRows * mColumns, -1);
    // Place gives the bricks in the order of their non-zero codes, row by
    // row within the first row's columns: the same walk names their cells.
    const std::vector<GameLevelLayout::Brick> placed =
        GameLevelLayout::Place(grid, kGameWidth, static_cast<unsigned int>(levelHeight));
    std::size_t next = 0;
    for (std::size_t row = 0; row < mRows; ++row) {
        const std::size_t cells = std::min(grid[row].size(), mColumns);
        for (std::size_t column = 0; column < cells; ++column) {
            if (grid[row][column] == 0) {
                continue;
            }
            const GameLevelLayout::Brick& brick = placed[next++];
            mCellBrick[row * mColumns + column] = static_cast<int>(mBricks.size());
            mBricks.push_back({{row, column},
                               brick.code == kSolidCode,
                               brick.position,
                               {brick.width, brick.height}});
        }
    }
    mTouched.assign(mBricks.size(), false);
}

// The square's centre range meets the centre's range in the window: the
// ball's square between the left and right edges, below the top edge.
bool Lattice::inWindow(int x, int y) const {
    const glm::vec2 c = centerOf(x, y);
    return c.x + 0.5f >= kBallRadius && c.x - 0.5f <= static_cast<float>(mWidth) - kBallRadius &&
           c.y + 0.5f >= kBallRadius;
}

template <class Visit> void Lattice::forBricksNear(int x, int y, Visit visit) const {
    if (mBricks.empty()) {
        return;
    }
    const glm::vec2 c = centerOf(x, y);
    const float reach = kBallRadius + kHalfDiagonal + 1.0f;
    const auto clampIndex = [](float value, std::size_t count) {
        return static_cast<std::size_t>(std::clamp(value, 0.0f, static_cast<float>(count - 1)));
    };
    const float top = c.y - reach;
    if (c.y + reach < 0.0f || top >= mUnitHeight * static_cast<float>(mRows)) {
        return;
    }
    const std::size_t firstColumn = clampIndex(std::floor((c.x - reach) / mUnitWidth), mColumns);
    const std::size_t lastColumn = clampIndex(std::floor((c.x + reach) / mUnitWidth), mColumns);
    const std::size_t firstRow = clampIndex(std::floor(top / mUnitHeight), mRows);
    const std::size_t lastRow = clampIndex(std::floor((c.y + reach) / mUnitHeight), mRows);
    for (std::size_t row = firstRow; row <= lastRow; ++row) {
        for (std::size_t column = firstColumn; column <= lastColumn; ++column) {
            const int index = mCellBrick[row * mColumns + column];
            if (index >= 0) {
                visit(static_cast<std::size_t>(index));
            }
        }
    }
}

bool Lattice::isOpen(int x, int y) const {
    if (!inWindow(x, y)) {
        return false;
    }
    bool open = true;
    const glm::vec2 c = centerOf(x, y);
    forBricksNear(x, y, [&](std::size_t index) {
        const PlacedBrick& brick = mBricks[index];
        if (open && brick.solid &&
            CircleBoxCollision(c, kBallRadius - kHalfDiagonal, brick.corner, brick.size).collided) {
            open = false;
        }
    });
    return open;
}

void Lattice::touchBricksFrom(int x, int y) {
    const glm::vec2 c = centerOf(x, y);
    forBricksNear(x, y, [&](std::size_t index) {
        const PlacedBrick& brick = mBricks[index];
        if (!brick.solid && !mTouched[index] &&
            CircleBoxCollision(c, kBallRadius + kHalfDiagonal, brick.corner, brick.size).collided) {
            mTouched[index] = true;
        }
    });
}

void Lattice::Flood() {
    if (mBricks.empty()) {
        return;
    }
    const std::size_t width = static_cast<std::size_t>(mWidth);
    // Per square: 0 not looked at, 1 open and joined, 2 closed.
    std::vector<std::uint8_t> seen(width * static_cast<std::size_t>(mHeight), 0);
    std::vector<std::pair<int, int>> pending;
    const int bottom = mHeight - 1;
    for (int x = 0; x < mWidth; ++x) {
        if (isOpen(x, bottom)) {
            seen[static_cast<std::size_t>(bottom) * width + static_cast<std::size_t>(x)] = 1;
            pending.emplace_back(x, bottom);
        }
    }
    while (!pending.empty()) {
        const auto [x, y] = pending.back();
        pending.pop_back();
        touchBricksFrom(x, y);
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const int nx = x + dx;
                const int ny = y + dy;
                if (nx < 0 || ny < 0 || nx >= mWidth || ny >= mHeight) {
                    continue;
                }
                const std::size_t at =
                    static_cast<std::size_t>(ny) * width + static_cast<std::size_t>(nx);
                if (seen[at] != 0) {
                    continue;
                }
                seen[at] = isOpen(nx, ny) ? 1 : 2;
                if (seen[at] == 1) {
                    pending.emplace_back(nx, ny);
                }
            }
        }
    }
}

std::vector<LevelReach::Cell> Lattice::Untouched() const {
    std::vector<LevelReach::Cell> cells;
    for (std::size_t i = 0; i < mBricks.size(); ++i) {
        if (!mBricks[i].solid && !mTouched[i]) {
            cells.push_back(mBricks[i].cell);
        }
    }
    return cells;
}

} // namespace

LevelReach::Result LevelReach::Check(const Grid& grid) {
    Result result;
    if (!GameLevelLayout::WithinBounds(grid)) {
        result.withinBounds = false;
        return result;
    }
    Lattice lattice(grid, LevelAreaHeight(kGameHeight));
    lattice.Flood();
    result.unreachable = lattice.Untouched();
    return result;
}
