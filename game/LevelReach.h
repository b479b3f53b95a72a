// Game layer: whether the ball can ever reach every breakable brick of a
// level, decided on plain values (no GL context, no window), for the game's
// own window of kGameWidth x kGameHeight: the bricks where the game's layout
// puts them (GameLevelLayout::Place over the full width and the upper half),
// the ball a circle of kBallRadius that collides with a brick by the game's
// own rule (CircleBoxCollision: closer than the radius to the brick's box).
//
// The model. The ball's centre may go wherever its circle overlaps no solid
// brick and its square stays inside the window's left, right and top edges
// (MoveBall's bounds); it starts anywhere in the open space below the wall.
// A breakable brick is no obstacle: the ball breaks it by touching it, so a
// way through it opens once it is reached. A brick is reachable when the
// centre can move continuously from below the wall to a point where the
// circle touches the brick.
//
// What is proven. The centre's positions are taken on a lattice of 1 pixel;
// a lattice square counts as open when the circle around its centre, shrunk
// by the square's half-diagonal, overlaps no solid brick, and a brick counts
// as reached when the circle grown by the half-diagonal touches it from an
// open square joined to the space below the wall (8 neighbours). Every
// square that a continuous path of the true circle crosses is then open, so
// a brick reported unreachable can never be touched by a ball that moves
// continuously: a level with such a brick can never be finished.
//
// What is approximated. A brick reported reachable may still lie beyond the
// ball by up to 0.71 pixels in a passage that is that close to the ball's
// width; and that a path exists does not mean that the ball's bounces ever
// take it (the autopilot's runs show that the shipped levels clear in
// play). The game moves the ball in sub-steps of at most its radius and
// pushes it out of a brick it overlaps; the model takes the movement to be
// continuous, as those steps make it up to less than a radius. A window of
// another size (fullscreen on another display) lays the wall out at other
// sizes, which the check does not cover.
#pragma once

#include "game/LevelFile.h"

#include <cstddef>
#include <vector>

class LevelReach {
public:
    using Grid = LevelFile::Grid;

    // A cell of the grid, counted from 0: the top row, the leftmost column.
    struct Cell {
        std::size_t row;
        std::size_t column;
        bool operator==(const Cell&) const = default;
    };

    struct Result {
        // False for a grid beyond GameLevelLayout's bounds, which the game
        // does not lay out (nothing else is decided then).
        bool withinBounds = true;
        // The breakable bricks the ball can never touch, top row first.
        std::vector<Cell> unreachable;
        bool finishable() const { return withinBounds && unreachable.empty(); }
    };

    LevelReach() = delete;

    // Decides the grid as the game lays it out in its own window. A level
    // without breakable bricks is finishable. Takes a fraction of a second
    // at the largest grid; memory grows with the window, not the grid.
    static Result Check(const Grid& grid);
};
