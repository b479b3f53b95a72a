// The game object: an OpenGL window whose six handler slots are bound to the
// game's own operations. It holds the whole state of a game and its tuning
// values.
#pragma once

#include "framework/window/KrGLWindow.h"

#include <glm/vec2.hpp>

class KlinkertGL : public KrGLWindow {
public:
    // title, client size and registry name go unchanged to KrGLWindow.
    KlinkertGL(const char* title, int width, int height, const char* name);

    // True once the last level has been cleared; never false again.
    bool isGameOver() const { return mGameOver; }

    // Handlers, called by the window's frame cycle.
    bool InitGL();
    void Resize(int width, int height);
    void Keyboard(bool* keys);
    void DisplayFunc();
    void UpdateWorld();
    void MouseCallback(float dx, float dy);

private:
    void bindHandlers();

    bool mGameOver = false;
    unsigned int mLevel = 0;
    glm::vec2 mPaddleSize{100.0f, 20.0f};
    float mPaddleVelocity = 500.0f;
    glm::vec2 mInitialBallVelocity{100.0f, -350.0f};
    float mBallRadius = 12.5f;
};
