// Game layer: the ball's rules on plain values.
#include "game/BallRules.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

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

void MoveBall(glm::vec2& position, glm::vec2& velocity, int width, float dt,
              unsigned int windowWidth) {
    position += velocity * dt;
    const float right = static_cast<float>(windowWidth);
    if (position.x <= 0.0f) {
        velocity.x = -velocity.x;
        position.x = 0.0f;
    } else if (position.x + static_cast<float>(width) >= right) {
        velocity.x = -velocity.x;
        // With a window of 800 pixels, a ball 25 wide that got to x = 780 is put back at 775, so
        // the overshoot is not carried into the next step.
        position.x = right - static_cast<float>(width);
    }
    if (position.y <= 0.0f) {
        velocity.y = -velocity.y;
        position.y = 0.0f;
    }
}

Direction CompassDirection(glm::vec2 target) {
    // A zero target normalizes to NaN, which fails every comparison below, so best stays
    // NO_DIRECTION.
    const glm::vec2 unit = glm::normalize(target);
    Direction best = NO_DIRECTION;
    float max = 0.0f;
    for (const Compass& entry : kCompass) {
        const float d = glm::dot(unit, entry.vector);
        // Strictly greater, so a tie keeps the earlier entry: (3, 3) scores about 0.707 for both
        // UP and RIGHT and gives UP.
        if (d > max) {
            max = d;
            best = entry.direction;
        }
    }
    return best;
}

Collision CircleBoxCollision(glm::vec2 center, float radius, glm::vec2 corner, glm::ivec2 size) {
    const glm::vec2 half(static_cast<float>(size.x / 2), static_cast<float>(size.y / 2));
    const glm::vec2 boxCenter(corner.x + half.x, corner.y + half.y);
    // Clamping the centre's offset to the half sizes gives the box's nearest point. For a 100 by
    // 20 box at (0, 100) and a centre at (50, 92), the offset (0, -18) becomes (0, -10) and
    // difference is (0, 8): a hit from above at radius 12.5.
    const glm::vec2 clamped = glm::clamp(center - boxCenter, -half, half);
    const glm::vec2 difference = boxCenter + clamped - center;
    if (glm::length(difference) < radius) {
        return {true, CompassDirection(difference), difference};
    }
    return {};
}

void ReflectOffBrick(const Collision& hit, float radius, glm::vec2& position, glm::vec2& velocity) {
    if (hit.direction == LEFT || hit.direction == RIGHT) {
        velocity.x = -velocity.x;
        const float penetration = radius - std::abs(hit.difference.x);
        // LEFT means the box lies to the left of the centre, so the ball is pushed right.
        position.x += hit.direction == LEFT ? penetration : -penetration;
        return;
    }
    velocity.y = -velocity.y;
    const float penetration = radius - std::abs(hit.difference.y);
    position.y += hit.direction == UP ? -penetration : penetration;
}

glm::vec2 DeflectOffPaddle(glm::vec2 velocity, float ballCenterX, float paddleX, int paddleWidth,
                           float launchSpeedX) {
    const float halfWidth = static_cast<float>(paddleWidth / 2);
    // 0 at the paddle's middle and 1 at its right end, negative on the left half; paddleWidth must
    // be at least 2, or halfWidth is 0.
    const float percentage = (ballCenterX - (paddleX + halfWidth)) / halfWidth;
    const float speed = glm::length(velocity);
    glm::vec2 turned(launchSpeedX * percentage * kPaddleStrength, -std::abs(velocity.y));
    // Normalizing first keeps only the new angle, and the incoming speed is then restored.
    return glm::normalize(turned) * speed;
}
