/*
 * Builds small courts by hand and plays them with a pilot, one frame at a time. Each frame the
 * pilot picks its keys from the current court, the keys move the paddle and perhaps launch the
 * ball, and a Rally made from that court advances it by one step. The Rally's court then replaces
 * the old one, so all state between frames lives in the court and in the pilot. A court needs its
 * sizes, ball radius and launch velocity before the player is placed, because the placing is
 * worked out from them.
 */
#include "CourtFixtures.h"

#include "game/PlayerStart.h"

#include <algorithm>

namespace fixtures {

namespace {

// The paddle goes first, since the ball's place is derived from the paddle's new position. Bricks
// are left alone; a caller that restarts a level restores them itself.
void resetPlayer(Court& court) {
    const glm::vec2 paddleSize(static_cast<float>(court.paddle.width),
                               static_cast<float>(court.paddle.height));
    court.paddle.position = PaddleStart(court.width, court.height, paddleSize);
    court.ball.position = BallOnPaddle(court.paddle.position, paddleSize, court.ball.radius);
    court.ball.velocity = court.launchVelocity;
    court.ball.stuck = true;
}

// The keyboard handler: A and D move the paddle by one step, space
// launches, the paddle stays inside the window and carries a stuck ball.
void applyKeys(Court& court, const Pilot::Keys& keys, float dt) {
    const float step = court.paddleSpeed * dt;
    // Read before the launch key clears the flag, so on the launch frame the ball still travels
    // with the paddle.
    const bool carries = court.ball.stuck;
    float& x = court.paddle.position.x;
    const float before = x;
    // Both keys are applied in turn, so holding left and right together cancels out.
    if (keys.right) {
        x += step;
    }
    if (keys.left) {
        x -= step;
    }
    if (keys.launch) {
        court.ball.stuck = false;
    }
    x = std::max(x, 0.0f);
    if (x + static_cast<float>(court.paddle.width) > static_cast<float>(court.width)) {
        x = static_cast<float>(court.width - court.paddle.width);
    }
    // The ball follows the distance the paddle really moved after clamping. With x at 3 and a step
    // left of 8.33 (500 / 60), both move by 3, and the ball keeps its place on the paddle.
    if (carries) {
        court.ball.position.x += x - before;
    }
}

} // namespace

Court emptyCourt(int width, int height) {
    Court court;
    court.width = width;
    court.height = height;
    court.paddle.width = 100;
    court.paddle.height = 20;
    court.ball.radius = 12.5f;
    court.ball.width = 25;
    court.launchVelocity = {100.0f, -350.0f};
    court.paddleSpeed = 500.0f;
    resetPlayer(court);
    return court;
}

void layBricks(Court& court, const std::vector<std::string>& rows, int rowHeight) {
    for (size_t y = 0; y < rows.size(); ++y) {
        // Worked out per row, so rows of different lengths each fill the width. An empty row has
        // no cells and only takes up height.
        const float cellWidth =
            static_cast<float>(court.width) / static_cast<float>(rows[y].size());
        for (size_t x = 0; x < rows[y].size(); ++x) {
            const char cell = rows[y][x];
            if (cell != '#' && cell != 'o') {
                continue;
            }
            Court::Box brick;
            brick.position = {cellWidth * static_cast<float>(x),
                              static_cast<float>(rowHeight) * static_cast<float>(y)};
            // The width is cut to whole pixels while the position keeps its fraction: 15 cells
            // across 1024 are 68.27 apart but 68 wide, which leaves gaps of under a pixel.
            brick.width = static_cast<int>(cellWidth);
            brick.height = rowHeight;
            brick.solid = cell == '#';
            court.bricks.push_back(brick);
        }
    }
}

// The court is taken by value, so the caller's stays untouched, and the copy kept in start
// supplies the bricks after a lost ball.
PracticeResult practise(Court court, Pilot& pilot, int maxFrames, float frameTime) {
    const Court start = court;
    PracticeResult result;
    while (result.frames < maxFrames) {
        const Pilot::Keys keys = pilot.decide(court);
        result.launchedWhileMoving |= keys.launch && (keys.left || keys.right);
        applyKeys(court, keys, frameTime);
        Rally update(court, frameTime);
        const Rally::Step step = update.step();
        court = update.court();
        ++result.frames;
        if (step.outcome == Rally::Outcome::Cleared) {
            result.cleared = true;
            break;
        }
        if (step.outcome == Rally::Outcome::Lost) {
            // Only bricks and player go back; the frame count runs on, so maxFrames covers all
            // attempts together.
            ++result.ballsLost;
            court.bricks = start.bricks;
            resetPlayer(court);
        }
    }
    // If the ball is lost on the very last frame, the bricks are already back and the full number
    // is reported.
    result.bricksLeft = court.bricksLeft();
    return result;
}

} // namespace fixtures
