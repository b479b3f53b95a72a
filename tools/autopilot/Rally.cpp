// Autopilot: the forecast, played by the game's own rules (BallRules.h,
// FrameTime.h) on a copy of the court.
#include "tools/autopilot/Rally.h"

#include "game/BallRules.h"
#include "game/FrameTime.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <utility>

// Advances its own copy of the court by one game frame per step(). The frame is cut into
// sub-steps; after each move the ball is tested against the bricks in list order, then against the
// paddle. A bounce changes the ball at once, so the next test already sees the result. Broken
// bricks, the frame count and the nearest miss carry over from step to step.
Rally::Rally(Court court, float dt) : mCourt(std::move(court)), mDt(dt) {
}

// As the game covers a frame: in sub-steps of the bounded frame time, each
// followed by the collisions.
Rally::Step Rally::step() {
    ++mFrames;
    Step result;
    const Court::Ball& ball = mCourt.ball;
    const float dt = static_cast<float>(BoundedFrameTime(mDt));
    // The count comes from the speed at the start of the frame and stays fixed even if a bounce
    // changes the velocity. A stuck ball does not move, so one pass is enough.
    const int steps = ball.stuck ? 1 : BallSubSteps(glm::length(ball.velocity), dt, ball.radius);
    const float subStep = dt / static_cast<float>(steps);
    for (int i = 0; i < steps; ++i) {
        moveBall(subStep);
        result.bricksBroken += hitBricks();
        // hitPaddle() stands on the left so that it runs in every sub-step; the other way round,
        // the first hit would skip the later calls and their deflections.
        result.paddleHit = hitPaddle() || result.paddleHit;
    }
    // Tested first, so breaking the last brick wins even if the ball leaves the court in the same
    // frame.
    if (mCourt.bricksLeft() == 0) {
        result.outcome = Outcome::Cleared;
    } else if (mCourt.ball.position.y >= static_cast<float>(mCourt.height)) {
        result.outcome = Outcome::Lost;
    }
    return result;
}

void Rally::moveBall(float dt) {
    Court::Ball& ball = mCourt.ball;
    if (!ball.stuck) {
        MoveBall(ball.position, ball.velocity, ball.width, dt,
                 static_cast<unsigned int>(mCourt.width));
    }
}

Collision Rally::touch(const Court::Box& box) const {
    const Court::Ball& ball = mCourt.ball;
    return CircleBoxCollision(ball.center(), ball.radius, box.position,
                              glm::ivec2(box.width, box.height));
}

int Rally::hitBricks() {
    int broken = 0;
    Court::Ball& ball = mCourt.ball;
    for (Court::Box& brick : mCourt.bricks) {
        if (brick.destroyed) {
            continue;
        }
        if (!brick.solid) {
            // Measured before a hit can move the ball, so the gap is that of the moment of
            // contact.
            noteDistance(brick);
        }
        const Collision hit = touch(brick);
        if (!hit.collided) {
            continue;
        }
        if (!brick.solid) {
            brick.destroyed = true;
            ++broken;
        }
        ReflectOffBrick(hit, ball.radius, ball.position, ball.velocity);
    }
    return broken;
}

void Rally::noteDistance(const Court::Box& brick) {
    const Court::Ball& ball = mCourt.ball;
    const glm::vec2 half(static_cast<float>(brick.width / 2), static_cast<float>(brick.height / 2));
    const glm::vec2 offset = glm::abs(ball.center() - (brick.position + half)) - half;
    // With the ball's centre 50 right of and 10 below the centre of a 60 by 20 brick and a radius
    // of 12, the offsets are 20 and 0, and the gap is 20 - 12 = 8.
    mNearestMiss = std::min(mNearestMiss, std::max(offset.x, offset.y) - ball.radius);
}

bool Rally::hitPaddle() {
    Court::Ball& ball = mCourt.ball;
    const Court::Box& paddle = mCourt.paddle;
    if (ball.stuck || !touch(paddle).collided) {
        return false;
    }
    ball.velocity = DeflectOffPaddle(ball.velocity, ball.center().x, paddle.position.x,
                                     paddle.width, mCourt.launchVelocity.x);
    return true;
}
