// Game layer: the brick layout of a level and its tile colours.
#include "game/GameLevel.h"

#include "framework/util/KrAssetReport.h"
#include "game/GameLevelLayout.h"

#include <iostream>
#include <iterator>
#include <string>
#include <utility>

namespace {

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

} // namespace

bool GameLevel::Load(const char* path, unsigned int levelWidth, unsigned int levelHeight) {
    mBricks.clear();
    Grid grid;
    const LevelFile::Outcome outcome = LevelFile::Read(path, grid);
    if (outcome == LevelFile::Outcome::Unreadable) {
        // The level stays empty, as for any level that cannot be read; the
        // line tells the player which file is missing and where it was sought.
        const std::string why = KrAssetReport::WhyUnreadable(path);
        KrAssetReport::Problem("level file", path, why.empty() ? "cannot be read" : why);
        return false;
    }
    if (outcome == LevelFile::Outcome::TooLarge || !GameLevelLayout::WithinBounds(grid)) {
        std::cout << "level file too large: " << path << std::endl;
        return false;
    }
    if (!grid.empty()) {
        init(std::move(grid), levelWidth, levelHeight);
    }
    if (mBricks.empty()) {
        // Read, yet nothing to play: the game passes the level over, and
        // the player who edited the file learns why it never shows.
        KrAssetReport::Problem("level file", path,
                               "it holds no bricks (no codes in its first row, which sets "
                               "the width, or none but 0), so the level is passed over");
    }
    return true;
}

void GameLevel::init(Grid grid, unsigned int levelWidth, unsigned int levelHeight) {
    const std::vector<GameLevelLayout::Brick> bricks =
        GameLevelLayout::Place(grid, levelWidth, levelHeight);
    mBricks.reserve(mBricks.size() + bricks.size());
    for (const GameLevelLayout::Brick& brick : bricks) {
        AddBrick(brick);
    }
}

void GameLevel::AddBrick(const GameLevelLayout::Brick& brick) {
    const auto [code, position, width, height] = brick;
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
