// Game layer: the ball, a textured square with a radius that rides on the
// paddle until it is launched, then moves by its velocity and bounces off
// the left, right and top edges of the window. It never bounces at the
// bottom edge: losing the ball there is a rule of the game (KlinkertGL).
#pragma once

#include "framework/gl/KrGL2DObject.h"

#include <glm/glm.hpp>

class BallObject : public KrGL2DObject {
public:
    // A stuck ball whose square is 2 * radius (truncated) wide and high,
    // drawn with the texture loaded under name. Needs the OpenGL context.
    BallObject(const char* name, glm::vec2 position, float radius, glm::vec2 velocity);

    // Advances a ball in play by dt seconds in a window windowWidth pixels
    // wide and returns its new position; a stuck ball stays where it is.
    // At an edge the velocity component is negated whatever its sign.
    glm::vec3 Move(float dt, unsigned int windowWidth);

    // Puts the ball at position with velocity, stuck again.
    void Reset(glm::vec2 position, glm::vec2 velocity);

    // The circle's centre is mPosition + (mRadius, mRadius).
    float mRadius;
    bool mStuck;
};
