// Autopilot: what the pilot sees of the game in one frame, as plain values
// copied out of the game object. Nothing here points into the game, so a
// forecast may change its copy freely. Coordinates are window pixels, origin
// top-left, y growing downward; positions are top-left corners.
#pragma once

#include <glm/vec2.hpp>

#include <vector>

struct Court {
    struct Box {
        glm::vec2 position{0.0f};
        int width = 0;
        int height = 0;
        bool solid = false;
        bool destroyed = false;
    };

    struct Ball {
        glm::vec2 position{0.0f};
        glm::vec2 velocity{0.0f}; // pixels per second
        float radius = 0.0f;
        int width = 0; // the ball's square, for the edge bounces
        bool stuck = true;

        glm::vec2 center() const { return position + glm::vec2(radius); }
    };

    int width = 0; // the window's client size
    int height = 0;
    Ball ball;
    Box paddle;
    std::vector<Box> bricks;        // in the game's order, top row first
    glm::vec2 launchVelocity{0.0f}; // the velocity a reset ball gets
    float paddleSpeed = 0.0f;       // pixels per second while A or D is held

    // Breakable bricks still standing.
    int bricksLeft() const {
        int count = 0;
        for (const Box& brick : bricks) {
            count += !brick.solid && !brick.destroyed;
        }
        return count;
    }
};
