// Game layer: the brick layout of a level and its tile colours.
#include "game/GameLevel.h"

#include <iterator>
#include <utility>

namespace {

constexpr unsigned int kNoBrick = 0;
constexpr unsigned int kSolidBrick = 1;

const glm::vec4 kSolidColor{0.8f, 0.8f, 0.7f, 1.0f};
// The tints of the breakable codes 2 to 5; 6 and above are white.
const glm::vec4 kBreakableColors[] = {
    {0.2f, 0.6f, 1.0f, 1.0f},
    {0.0f, 0.7f, 0.0f, 1.0f},
    {0.8f, 0.8f, 0.4f, 1.0f},
    {1.0f, 0.5f, 0.0f, 1.0f},
};
const glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};

glm::vec4 BreakableColor(unsigned int code) {
    const unsigned int index = code - 2;
    return index < std::size(kBreakableColors) ? kBreakableColors[index] : kWhite;
}

// The code of cell x of a row; a row shorter than the first has no brick
// in the cells it lacks.
unsigned int CodeAt(const std::vector<unsigned int>& row, size_t x) {
    return x < row.size() ? row[x] : kNoBrick;
}

} // namespace

void GameLevel::Load(const char* path, unsigned int levelWidth, unsigned int levelHeight) {
    mBricks.clear();
    Grid grid = LevelFile::Read(path);
    if (!grid.empty()) {
        init(std::move(grid), levelWidth, levelHeight);
    }
}

void GameLevel::init(Grid grid, unsigned int levelWidth, unsigned int levelHeight) {
    const size_t rows = grid.size();
    const size_t columns = rows > 0 ? grid[0].size() : 0;
    if (columns == 0) {
        return;
    }
    const float unitWidth = static_cast<float>(levelWidth) / static_cast<float>(columns);
    const float unitHeight = static_cast<float>(levelHeight / static_cast<unsigned int>(rows));
    mBricks.reserve(mBricks.size() + rows * columns);
    for (size_t y = 0; y < rows; ++y) {
        for (size_t x = 0; x < columns; ++x) {
            const glm::vec2 position(unitWidth * static_cast<float>(x),
                                     unitHeight * static_cast<float>(y));
            AddBrick(CodeAt(grid[y], x), position, glm::vec2(unitWidth, unitHeight));
        }
    }
}

void GameLevel::AddBrick(unsigned int code, glm::vec2 position, glm::vec2 size) {
    const int width = static_cast<int>(size.x);
    const int height = static_cast<int>(size.y);
    if (code == kNoBrick) {
        return;
    }
    if (code == kSolidBrick) {
        mBricks.emplace_back("block_solid", width, height, position, 0, kSolidColor,
                             glm::vec2(0.0f), glm::vec2(0.0f));
        mBricks.back().mIsSolid = true;
        return;
    }
    mBricks.emplace_back("block", width, height, position, 0, BreakableColor(code), glm::vec2(0.0f),
                         glm::vec2(0.0f));
}

void GameLevel::Draw(KrGLShader* shader) {
    for (KrGL2DObject& brick : mBricks) {
        if (!brick.mDestroyed) {
            brick.Draw(shader);
        }
    }
}

bool GameLevel::IsCompleted() const {
    for (const KrGL2DObject& brick : mBricks) {
        if (!brick.mIsSolid && !brick.mDestroyed) {
            return false;
        }
    }
    return true;
}
