// Game layer: the placement of a level's bricks.
#include "game/GameLevelLayout.h"

#include <algorithm>

namespace {

constexpr unsigned int kNoBrick = 0;

} // namespace

bool GameLevelLayout::WithinBounds(const Grid& grid) {
    // Only the first row's length is checked, because Place ignores the codes beyond it in later
    // rows.
    return grid.size() <= kMaxRows && (grid.empty() || grid[0].size() <= kMaxColumns);
}

glm::vec2 GameLevelLayout::CellSize(const Grid& grid, unsigned int levelWidth,
                                    unsigned int levelHeight) {
    const std::size_t rows = grid.size();
    const std::size_t columns = rows > 0 ? grid[0].size() : 0;
    // Also covers a grid without rows, so neither division below can be by zero.
    if (columns == 0) {
        return glm::vec2(0.0f);
    }
    // The height is divided as integers: 300 pixels over 8 rows gives 37 each and leaves 4 unused.
    return {static_cast<float>(levelWidth) / static_cast<float>(columns),
            static_cast<float>(levelHeight / rows)};
}

std::vector<GameLevelLayout::Brick>
GameLevelLayout::Place(const Grid& grid, unsigned int levelWidth, unsigned int levelHeight) {
    std::vector<Brick> bricks;
    const std::size_t rows = grid.size();
    const std::size_t columns = rows > 0 ? grid[0].size() : 0;
    if (columns == 0) {
        return bricks;
    }
    const glm::vec2 unit = CellSize(grid, levelWidth, levelHeight);
    const float unitWidth = unit.x;
    const float unitHeight = unit.y;
    const int width = static_cast<int>(unitWidth);
    const int height = static_cast<int>(unitHeight);
    for (std::size_t y = 0; y < rows; ++y) {
        const std::vector<unsigned int>& row = grid[y];
        // Keeps row[x] in range for a short row and cuts a long one at the first row's width.
        const std::size_t cells = std::min(row.size(), columns);
        for (std::size_t x = 0; x < cells; ++x) {
            if (row[x] != kNoBrick) {
                // Uses the untruncated cell size so that rounding does not add up: with 15 columns
                // over 800 pixels, column 14 starts at about 746.7, where steps of the whole width
                // 53 would give 742.
                const glm::vec2 position(unitWidth * static_cast<float>(x),
                                         unitHeight * static_cast<float>(y));
                bricks.push_back({row[x], position, width, height});
            }
        }
    }
    return bricks;
}
