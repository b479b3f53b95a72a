// Test support for the pilot and its forecasts: small courts built by hand,
// and a practice game that plays the game's rules on them with the pilot's
// keys (the keyboard handler's paddle moves, then one update), without a
// window or OpenGL.
#pragma once

#include "tools/autopilot/Court.h"
#include "tools/autopilot/Pilot.h"
#include "tools/autopilot/Rally.h"

#include <string>
#include <vector>

namespace fixtures {

constexpr float kFrameTime = 1.0f / 60.0f;

// A court of the given size with the game's paddle and ball: the paddle
// (100 by 20) in the middle of the bottom edge and the ball (radius 12.5)
// stuck on it, launch velocity (100, -350), paddle speed 500.
Court emptyCourt(int width, int height);

// Bricks from rows of text, each character a cell: '#' solid, 'o'
// breakable, anything else none; the cells fill the width and rows of
// `rowHeight` from the top.
void layBricks(Court& court, const std::vector<std::string>& rows, int rowHeight);

struct PracticeResult {
    bool cleared = false;
    int frames = 0;
    int ballsLost = 0;
    bool launchedWhileMoving = false;
    int bricksLeft = 0;
};

// Plays until the court is cleared or maxFrames of frameTime seconds have
// passed. A lost ball restarts the court as the game restarts a level:
// every brick back, the player back in the middle.
PracticeResult practise(Court court, Pilot& pilot, int maxFrames, float frameTime = kFrameTime);

} // namespace fixtures
