// Game layer: the ball's circle against the bricks' and the paddle's boxes,
// by the rules of BallRules.h. Coordinates are window pixels, y growing
// downward.
#include "game/KlinkertGL.h"

#include "framework/gl/KrGL2DObject.h"
#include "game/BallObject.h"
#include "game/BallRules.h"

namespace {

glm::vec2 CenterOf(const BallObject& ball) {
    return {ball.mPosition.x + ball.mRadius, ball.mPosition.y + ball.mRadius};
}

} // namespace

Direction KlinkertGL::VectorDirection(glm::vec2 target) {
    return CompassDirection(target);
}

Collision KlinkertGL::CheckCollision(BallObject& ball, KrGL2DObject& box) {
    return CircleBoxCollision(CenterOf(ball), ball.mRadius, glm::vec2(box.mPosition),
                              glm::ivec2(box.mWidth, box.mHeight));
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

void KlinkertGL::bounceOffBrick(const Collision& hit) {
    glm::vec2 position(mBall->mPosition);
    glm::vec2 velocity(mBall->mVelocity);
    ReflectOffBrick(hit, mBall->mRadius, position, velocity);
    mBall->mPosition = glm::vec3(position, mBall->mPosition.z);
    mBall->mVelocity = glm::vec3(velocity, mBall->mVelocity.z);
}

// The ball is not pushed out: while it still overlaps, the next update
// does the same.
void KlinkertGL::bounceOffPaddle() {
    if (mBall->mStuck || !CheckCollision(*mBall, *mPaddle).collided) {
        return;
    }
    const glm::vec2 velocity =
        DeflectOffPaddle(glm::vec2(mBall->mVelocity), CenterOf(*mBall).x, mPaddle->mPosition.x,
                         mPaddle->mWidth, mInitialBallVelocity.x);
    mBall->mVelocity = glm::vec3(velocity, mBall->mVelocity.z);
}
