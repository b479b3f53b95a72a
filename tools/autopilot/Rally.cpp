// Autopilot: the forecast's rules, written to give the same numbers as the
// game's own update for the same state and frame time.
#include "tools/autopilot/Rally.h"

#include "game/FrameTime.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr int kUp = 0;
constexpr int kRight = 1;
constexpr int kLeft = 3;
constexpr int kNoDirection = -1;

// In the order in which the game decides ties.
const glm::vec2 kCompass[] = {{0.0f, 1.0f}, {1.0f, 0.0f}, {0.0f, -1.0f}, {-1.0f, 0.0f}};

// How far the paddle's ends turn the ball away from straight up.
constexpr float kPaddleStrength = 2.0f;

} // namespace

Rally::Rally(Court court, float dt) : mCourt(std::move(court)), mDt(dt) {
}

// As the game covers a frame: in sub-steps of the bounded frame time, each
// followed by the collisions.
Rally::Step Rally::step() {
    ++mFrames;
    Step result;
    const Court::Ball& ball = mCourt.ball;
    const float dt = static_cast<float>(BoundedFrameTime(mDt));
    const int steps = ball.stuck ? 1 : BallSubSteps(glm::length(ball.velocity), dt, ball.radius);
    const float subStep = dt / static_cast<float>(steps);
    for (int i = 0; i < steps; ++i) {
        moveBall(subStep);
        result.bricksBroken += hitBricks();
        result.paddleHit = hitPaddle() || result.paddleHit;
    }
    if (mCourt.bricksLeft() == 0) {
        result.outcome = Outcome::Cleared;
    } else if (mCourt.ball.position.y >= static_cast<float>(mCourt.height)) {
        result.outcome = Outcome::Lost;
    }
    return result;
}

void Rally::moveBall(float dt) {
    Court::Ball& ball = mCourt.ball;
    if (ball.stuck) {
        return;
    }
    ball.position += ball.velocity * dt;
    const float right = static_cast<float>(mCourt.width);
    if (ball.position.x <= 0.0f) {
        ball.velocity.x = -ball.velocity.x;
        ball.position.x = 0.0f;
    } else if (ball.position.x + static_cast<float>(ball.width) >= right) {
        ball.velocity.x = -ball.velocity.x;
        ball.position.x = right - static_cast<float>(ball.width);
    }
    if (ball.position.y <= 0.0f) {
        ball.velocity.y = -ball.velocity.y;
        ball.position.y = 0.0f;
    }
}

int Rally::compassOf(glm::vec2 target) {
    const glm::vec2 unit = glm::normalize(target);
    int best = kNoDirection;
    float max = 0.0f;
    for (int direction = 0; direction < 4; ++direction) {
        const float d = glm::dot(unit, kCompass[direction]);
        if (d > max) {
            max = d;
            best = direction;
        }
    }
    return best;
}

// The circle against a box whose half sizes are whole pixels; touching at
// exactly the radius is no contact.
Rally::Contact Rally::touch(const Court::Box& box) const {
    const Court::Ball& ball = mCourt.ball;
    const glm::vec2 centre = ball.centre();
    const glm::vec2 half(static_cast<float>(box.width / 2), static_cast<float>(box.height / 2));
    const glm::vec2 boxCentre = box.position + half;
    // A cheap first look: a circle this far off cannot reach the box.
    const glm::vec2 offset = centre - boxCentre;
    if (std::abs(offset.x) >= half.x + ball.radius || std::abs(offset.y) >= half.y + ball.radius) {
        return {};
    }
    const glm::vec2 difference = boxCentre + glm::clamp(offset, -half, half) - centre;
    if (glm::length(difference) < ball.radius) {
        return {true, compassOf(difference), difference};
    }
    return {};
}

int Rally::hitBricks() {
    int broken = 0;
    for (Court::Box& brick : mCourt.bricks) {
        if (brick.destroyed) {
            continue;
        }
        if (!brick.solid) {
            noteDistance(brick);
        }
        const Contact contact = touch(brick);
        if (!contact.hit) {
            continue;
        }
        if (!brick.solid) {
            brick.destroyed = true;
            ++broken;
        }
        bounceOffBrick(contact);
    }
    return broken;
}

void Rally::noteDistance(const Court::Box& brick) {
    const Court::Ball& ball = mCourt.ball;
    const glm::vec2 half(static_cast<float>(brick.width / 2), static_cast<float>(brick.height / 2));
    const glm::vec2 offset = glm::abs(ball.centre() - (brick.position + half)) - half;
    mNearestMiss = std::min(mNearestMiss, std::max(offset.x, offset.y) - ball.radius);
}

void Rally::bounceOffBrick(const Contact& contact) {
    Court::Ball& ball = mCourt.ball;
    if (contact.direction == kLeft || contact.direction == kRight) {
        ball.velocity.x = -ball.velocity.x;
        const float penetration = ball.radius - std::abs(contact.difference.x);
        ball.position.x += contact.direction == kLeft ? penetration : -penetration;
        return;
    }
    ball.velocity.y = -ball.velocity.y;
    const float penetration = ball.radius - std::abs(contact.difference.y);
    ball.position.y += contact.direction == kUp ? -penetration : penetration;
}

bool Rally::hitPaddle() {
    Court::Ball& ball = mCourt.ball;
    const Court::Box& paddle = mCourt.paddle;
    if (ball.stuck || !touch(paddle).hit) {
        return false;
    }
    const float halfWidth = static_cast<float>(paddle.width / 2);
    const float distance = ball.position.x + ball.radius - (paddle.position.x + halfWidth);
    const float percentage = distance / halfWidth;
    const float speed = glm::length(ball.velocity);
    ball.velocity.x = mCourt.launchVelocity.x * percentage * kPaddleStrength;
    ball.velocity.y = -std::abs(ball.velocity.y);
    ball.velocity = glm::normalize(ball.velocity) * speed;
    return true;
}
