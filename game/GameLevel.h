// Game layer: one wall of bricks, laid out from a level file so that its
// grid fills a rectangle at the top-left of the window (the game passes the
// full width and half the height).
//
// Tile codes: 0 no brick, 1 a solid brick ("block_solid"), 2 and above a
// breakable brick ("block") tinted by its code. The textures "block" and
// "block_solid" should be loaded before a level is built. Bricks are made
// and released with the OpenGL context current.
//
// The collision code breaks bricks by setting their mDestroyed flag; the
// level never removes one. Loading again throws every brick away and builds
// fresh ones.
#pragma once

#include "framework/gl/KrGL2DObject.h"
#include "game/GameLevelLayout.h"
#include "game/LevelFile.h"

#include <vector>

class KrGLShader;

class GameLevel {
public:
    using Grid = LevelFile::Grid;

    // An empty level.
    GameLevel() = default;

    // Reads the level file at path and lays it out over levelWidth by
    // levelHeight pixels; true when the file was read and laid out. A file
    // that cannot be read leaves the level empty, says why on standard error
    // (KrAssetReport) and gives false. A file or grid beyond the bounds of
    // LevelFile and GameLevelLayout leaves it empty too, prints "level file
    // too large: " and the path, and gives false. A file that was read but
    // makes no brick gives true and one line on standard error naming it.
    bool Load(const char* path, unsigned int levelWidth, unsigned int levelHeight);

    // Appends one brick per non-zero code of the grid, row by row, placed
    // by GameLevelLayout (see there for columns, shorter rows and sizes).
    // Does not clear the level first.
    void init(Grid grid, unsigned int levelWidth, unsigned int levelHeight);

    // Draws every brick that is not destroyed, in order.
    void Draw(KrGLShader* shader);

    // True when every brick is solid or destroyed, so also when there is
    // no brick at all.
    bool IsCompleted() const;

    // Top row first, each row from left to right.
    std::vector<KrGL2DObject> mBricks;

private:
    void AddBrick(const GameLevelLayout::Brick& brick);
};
