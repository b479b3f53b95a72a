// Game layer: the ball as a scene object; its movement is a rule of
// BallRules.h.
#include "game/BallObject.h"

#include "game/BallRules.h"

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
    // MoveBall works on plain 2D values, so x and y are copied out here and written back below,
    // each vector keeping its old z. The width of the square, not mRadius, decides when the right
    // edge is reached.
    glm::vec2 position(mPosition);
    glm::vec2 velocity(mVelocity);
    MoveBall(position, velocity, mWidth, dt, windowWidth);
    mPosition = glm::vec3(position, mPosition.z);
    mVelocity = glm::vec3(velocity, mVelocity.z);
    return mPosition;
}

// Unlike Move, this sets z to 0 in both vectors; size and radius stay as they are.
void BallObject::Reset(glm::vec2 position, glm::vec2 velocity) {
    mPosition = glm::vec3(position, 0.0f);
    mVelocity = glm::vec3(velocity, 0.0f);
    mStuck = true;
}
