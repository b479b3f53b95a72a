// Game layer: the rules of the ball, on plain values (no GL context, no
// window): its movement with the bounces off the window's edges, its circle
// against a box, the side of a box it strikes, the response to a brick and
// the paddle's deflection. The game (BallObject, KlinkertGL) and the
// autopilot's forecast both play by these functions, so the two cannot
// drift apart. Coordinates are window pixels, origin top-left, y growing
// downward; positions are top-left corners; velocities in pixels per second.
#pragma once

#include "game/Collision.h"

#include <glm/vec2.hpp>

// Advances a ball whose square is `width` pixels wide by dt seconds and
// bounces it off the left, right and top edges of a window `windowWidth`
// pixels wide: at an edge it is put back on the edge and that velocity
// component is negated, whatever its sign. There is no bottom edge.
void MoveBall(glm::vec2& position, glm::vec2& velocity, int width, float dt,
              unsigned int windowWidth);

// The compass direction closest to target, ties to the earlier of UP,
// RIGHT, DOWN, LEFT; NO_DIRECTION for a zero vector.
Direction CompassDirection(glm::vec2 target);

// The circle of `radius` around `centre` against the box whose top-left
// corner is `corner` and whose size is `size`. Half sizes are whole pixels
// (a box of odd size counts one pixel narrower or lower, anchored at its
// corner); touching at exactly the radius is no collision.
Collision CircleBoxCollision(glm::vec2 center, float radius, glm::vec2 corner, glm::ivec2 size);

// A ball that struck a brick: reflected about the axis of the side it hit
// and pushed back out by its overlap. No direction (its centre inside the
// brick) counts as a hit from below: it goes down by its full radius.
void ReflectOffBrick(const Collision& hit, float radius, glm::vec2& position, glm::vec2& velocity);

// The velocity of a ball whose centre is at ballCenterX when it strikes a
// paddle whose left edge is at paddleX: the farther from the paddle's
// centre, the more it turns sideways (launchSpeedX at the paddle's end
// sends it off at twice that); it always leaves upward, at the speed it
// came with.
glm::vec2 DeflectOffPaddle(glm::vec2 velocity, float ballCenterX, float paddleX, int paddleWidth,
                           float launchSpeedX);
