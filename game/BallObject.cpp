// Game layer: the ball's own movement and its bounces off the window edges.
#include "game/BallObject.h"

namespace {

const glm::vec4 kUntinted{1.0f, 1.0f, 1.0f, 1.0f};

} // namespace

BallObject::BallObject(const char* name, glm::vec2 position, float radius, glm::vec2 velocity)
    : KrGL2DObject(name, static_cast<int>(radius * 2.0f), static_cast<int>(radius * 2.0f), position,
                   0, kUntinted, glm::vec2(0.0f), velocity),
      mRadius(radius), mStuck(true) {
}

glm::vec3 BallObject::Move(float dt, unsigned int windowWidth) {
    if (mStuck) {
        return mPosition;
    }
    mPosition += mVelocity * dt;
    const float right = static_cast<float>(windowWidth);
    if (mPosition.x <= 0.0f) {
        mVelocity.x = -mVelocity.x;
        mPosition.x = 0.0f;
    } else if (mPosition.x + static_cast<float>(mWidth) >= right) {
        mVelocity.x = -mVelocity.x;
        mPosition.x = right - static_cast<float>(mWidth);
    }
    if (mPosition.y <= 0.0f) {
        mVelocity.y = -mVelocity.y;
        mPosition.y = 0.0f;
    }
    return mPosition;
}

void BallObject::Reset(glm::vec2 position, glm::vec2 velocity) {
    mPosition = glm::vec3(position, 0.0f);
    mVelocity = glm::vec3(velocity, 0.0f);
    mStuck = true;
}
