// Game layer: the sizes the game is designed for: the window's client area
// (the game asks for 1024 x 768), the part of it the wall of bricks fills
// (the full width and the upper half) and the ball's radius. Plain values
// only, shared by the game, the level check and the editor.
#pragma once

inline constexpr int kGameWidth = 1024;
inline constexpr int kGameHeight = 768;
inline constexpr float kBallRadius = 12.5f;

// The height of the wall's area in a window of that height.
inline constexpr int LevelAreaHeight(int windowHeight) {
    return static_cast<int>(windowHeight * 0.5);
}
