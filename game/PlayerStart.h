// Game layer: where the player starts, and starts again after a lost ball,
// a cleared level or a size change: the paddle in the middle of the bottom
// edge, the ball stuck on it, centred on its top edge. Plain values only.
// With a 1024 by 768 window and the game's paddle (100 by 20) and ball
// (radius 12.5): the paddle at (462, 748), the ball at (499.5, 723).
#pragma once

#include <glm/vec2.hpp>

inline glm::vec2 PaddleStart(int windowWidth, int windowHeight, glm::vec2 paddleSize) {
    return {static_cast<float>(windowWidth / 2) - paddleSize.x / 2.0f,
            static_cast<float>(windowHeight) - paddleSize.y};
}

// The top-left corner of the ball's square, for a paddle at paddlePosition.
inline glm::vec2 BallOnPaddle(glm::vec2 paddlePosition, glm::vec2 paddleSize, float radius) {
    return paddlePosition + glm::vec2(paddleSize.x / 2.0f - radius, -2.0f * radius);
}
