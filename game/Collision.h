// Game layer: the result of testing the ball's circle against a box.
#pragma once

#include <glm/vec2.hpp>

// The side of a box that the ball touches, named after its compass vector
// in the order VectorDirection tries them: UP (0, 1), RIGHT (1, 0), DOWN
// (0, -1), LEFT (-1, 0). With y growing downward, UP means the box lies
// below the ball's centre, so the ball struck the box's top face.
// NO_DIRECTION is what a zero vector gives: the ball's centre lies inside
// the box.
enum Direction : int {
    NO_DIRECTION = -1,
    UP = 0,
    RIGHT = 1,
    DOWN = 2,
    LEFT = 3,
};

// What CheckCollision found: whether the circle overlaps the box, the side
// it touches and the vector from the circle's centre to the box's nearest
// point. Without a hit: (false, UP, (0, 0)).
struct Collision {
    bool collided = false;
    Direction direction = UP;
    glm::vec2 difference{0.0f, 0.0f};
};
