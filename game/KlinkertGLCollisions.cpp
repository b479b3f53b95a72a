// Game layer: the ball's circle against the bricks' and the paddle's boxes.
// Coordinates are window pixels, y growing downward.
#include "game/KlinkertGL.h"

#include "framework/gl/KrGL2DObject.h"
#include "game/BallObject.h"

#include <cmath>

namespace {

struct Compass {
    Direction direction;
    glm::vec2 vector;
};
// In the order in which ties are decided.
const Compass kCompass[] = {
    {UP, {0.0f, 1.0f}},
    {RIGHT, {1.0f, 0.0f}},
    {DOWN, {0.0f, -1.0f}},
    {LEFT, {-1.0f, 0.0f}},
};

// How far the paddle's ends turn the ball away from straight up.
constexpr float kPaddleStrength = 2.0f;

} // namespace

Direction KlinkertGL::VectorDirection(glm::vec2 target) {
    const glm::vec2 unit = glm::normalize(target);
    Direction best = NO_DIRECTION;
    float max = 0.0f;
    for (const Compass& entry : kCompass) {
        const float d = glm::dot(unit, entry.vector);
        if (d > max) {
            max = d;
            best = entry.direction;
        }
    }
    return best;
}

// Half sizes are whole pixels: a box of odd size is treated as one pixel
// narrower or lower, anchored at its top-left corner.
Collision KlinkertGL::CheckCollision(BallObject& ball, KrGL2DObject& box) {
    const glm::vec2 centre(ball.mPosition.x + ball.mRadius, ball.mPosition.y + ball.mRadius);
    const glm::vec2 half(static_cast<float>(box.mWidth / 2), static_cast<float>(box.mHeight / 2));
    const glm::vec2 boxCentre(box.mPosition.x + half.x, box.mPosition.y + half.y);
    const glm::vec2 clamped = glm::clamp(centre - boxCentre, -half, half);
    const glm::vec2 difference = boxCentre + clamped - centre;
    if (glm::length(difference) < ball.mRadius) {
        return {true, VectorDirection(difference), difference};
    }
    return {};
}

void KlinkertGL::DoCollisions() {
    if (GameLevel* level = currentLevel()) {
        for (KrGL2DObject& brick : level->mBricks) {
            if (brick.mDestroyed) {
                continue;
            }
            const Collision hit = CheckCollision(*mBall, brick);
            if (!hit.collided) {
                continue;
            }
            if (!brick.mIsSolid) {
                brick.mDestroyed = true;
            }
            bounceOffBrick(hit);
        }
    }
    bounceOffPaddle();
}

// Reflects the ball about the axis of the side it struck and pushes it back
// out by its overlap. A centre inside the brick (no direction) counts as a
// hit from below: the ball goes down by its full radius.
void KlinkertGL::bounceOffBrick(const Collision& hit) {
    if (hit.direction == LEFT || hit.direction == RIGHT) {
        mBall->mVelocity.x = -mBall->mVelocity.x;
        const float penetration = mBall->mRadius - std::abs(hit.difference.x);
        mBall->mPosition.x += hit.direction == LEFT ? penetration : -penetration;
        return;
    }
    mBall->mVelocity.y = -mBall->mVelocity.y;
    const float penetration = mBall->mRadius - std::abs(hit.difference.y);
    mBall->mPosition.y += hit.direction == UP ? -penetration : penetration;
}

// The farther from the paddle's centre the ball strikes, the more it turns
// sideways; it always leaves upward and keeps its speed. The ball is not
// pushed out: while it still overlaps, the next update does the same.
void KlinkertGL::bounceOffPaddle() {
    if (mBall->mStuck || !CheckCollision(*mBall, *mPaddle).collided) {
        return;
    }
    const float halfWidth = static_cast<float>(mPaddle->mWidth / 2);
    const float boardCentre = mPaddle->mPosition.x + halfWidth;
    const float distance = mBall->mPosition.x + mBall->mRadius - boardCentre;
    const float percentage = distance / halfWidth;
    const glm::vec3 oldVelocity = mBall->mVelocity;
    mBall->mVelocity.x = mInitialBallVelocity.x * percentage * kPaddleStrength;
    mBall->mVelocity.y = -std::abs(mBall->mVelocity.y);
    mBall->mVelocity = glm::normalize(mBall->mVelocity) * glm::length(oldVelocity);
}
