// The game's six pictures, painted from nothing but shapes and noise.
// Each painter is deterministic: the same program gives the same pictures.
#pragma once

#include "tools/textures/Canvas.h"

class Pictures {
public:
    Pictures() = delete;

    // "background.jpg": dark, calm and low in contrast, so that the light
    // bricks, the paddle and the yellow ball stand out against it.
    static Canvas Background(int width, int height);
    // "awesomeface.png": the ball, a round grinning face; clear outside.
    static Canvas Face(int size);
    // "block.png": a light, neutral bevelled brick that the tile colours tint.
    static Canvas Block(int width, int height);
    // "block_solid.png": a riveted metal plate, plainly not a breakable brick.
    static Canvas SolidBlock(int width, int height);
    // "paddle.png": a rounded bar with coloured end caps; clear outside.
    static Canvas Paddle(int width, int height);
    // "particle.png": a soft, warm, round glow fading to clear. Particles are
    // drawn at the size of this picture in pixels, so it is kept small.
    static Canvas Particle(int size);
};
