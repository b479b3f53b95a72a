// Game layer: where the bricks of a level grid go, worked out apart from
// the bricks themselves (GameLevel makes those, which takes an OpenGL
// context), so that the layout can be tested and fuzzed without one.
//
// The grid fills a rectangle of levelWidth by levelHeight pixels at the
// top-left of the window. Its column count is the number of codes in the
// first row; codes beyond it in a later row are ignored and the cells a
// shorter row lacks hold no brick. A column is levelWidth / columns pixels
// wide, as a float; a row is levelHeight / rows whole pixels high (the
// remainder stays empty below the last row). A brick takes its cell's
// place and the cell's size truncated to whole pixels, so neighbours may
// have a gap of less than a pixel between them.
//
// Level sizes are window sizes: below 65536 pixels each way, which float
// pixel positions hold exactly.
#pragma once

#include "game/LevelFile.h"

#include <glm/glm.hpp>

#include <cstddef>
#include <vector>

class GameLevelLayout {
public:
    using Grid = LevelFile::Grid;

    // The largest grid the game lays out. Every brick has a sprite of its
    // own (a vertex array and a buffer, a few KiB each with the driver's
    // share), and a level is built anew at every lost ball and every size
    // change: at 100 by 100 a level takes some 35 MB and builds in a
    // moment. The game's own levels are about 10 by 15.
    static constexpr std::size_t kMaxRows = 100;
    static constexpr std::size_t kMaxColumns = 100;

    // One brick: its tile code (never 0), the top-left corner of its cell
    // and its whole-pixel size.
    struct Brick {
        unsigned int code;
        glm::vec2 position;
        int width;
        int height;
    };

    GameLevelLayout() = delete;

    // Whether the grid is within kMaxRows rows (every line counts, blank
    // ones too) and kMaxColumns columns.
    static bool WithinBounds(const Grid& grid);

    // The cell size of the grid laid out over levelWidth by levelHeight:
    // levelWidth / columns as a float, levelHeight / rows in whole pixels;
    // (0, 0) for a grid without columns. Cell (row, column) starts at
    // (column * x, row * y); its brick is the size truncated to whole pixels.
    static glm::vec2 CellSize(const Grid& grid, unsigned int levelWidth, unsigned int levelHeight);

    // The bricks of the grid, top row first, each row from left to right.
    // Takes time and memory by the codes the grid holds, never by rows
    // times columns: a wide first row of zeros over many empty lines costs
    // no more than its text.
    static std::vector<Brick> Place(const Grid& grid, unsigned int levelWidth,
                                    unsigned int levelHeight);
};
