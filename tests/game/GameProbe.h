// Game tests: the game object opened up for tests. It exposes the game's
// state, sets the frame time that the handlers read, sends key and size
// messages through the window's own message handling, and starts the game
// as glStart would (InitGL, ready, Resize) on a context the test made
// current, without a native window of its own.
#pragma once

#include "framework/gl/KrGL2DObject.h"
#include "game/BallObject.h"
#include "game/KlinkertGL.h"

#include "platform/api/Platform.h"

class GameProbe : public KlinkertGL {
public:
    explicit GameProbe(int width = 1024, int height = 768)
        : KlinkertGL("Klinkert!", width, height, "main") {}

    using KlinkertGL::mBackground;
    using KlinkertGL::mBall;
    using KlinkertGL::mCamera;
    using KlinkertGL::mGameOver;
    using KlinkertGL::mInitialBallVelocity;
    using KlinkertGL::mLevel;
    using KlinkertGL::mLevels;
    using KlinkertGL::mPaddle;
    using KlinkertGL::mParticles;

    // InitGL's result; when it succeeds the window is ready and the first
    // Resize has run, as after a successful glStart.
    bool Start() {
        if (!InitGL()) {
            return false;
        }
        mReady = true;
        Resize(GetWidth(), GetHeight());
        return true;
    }

    // The seconds getDeltaTime reports to the next handlers.
    void SetFrameTime(double seconds) { mDeltaTime = seconds; }

    // One frame's handlers after the picture: keyboard, then update.
    void Step(double seconds) {
        SetFrameTime(seconds);
        Keyboard(mKeys.data());
        UpdateWorld();
    }

    void KeyDown(unsigned virtualKey) { WndProc(platform::WM_KEYDOWN, virtualKey, 0); }
    void KeyUp(unsigned virtualKey) { WndProc(platform::WM_KEYUP, virtualKey, 0); }

    // The size message the platform sends when the client area changes.
    void SizeTo(int width, int height) {
        WndProc(platform::WM_SIZE, 0, platform::MAKELPARAM(width, height));
    }

    // Puts the ball in play at position with velocity.
    void Launch(glm::vec2 position, glm::vec2 velocity) {
        mBall->mPosition = glm::vec3(position, 0.0f);
        mBall->mVelocity = glm::vec3(velocity, 0.0f);
        mBall->mStuck = false;
    }

    // Breaks every breakable brick of the current level.
    void BreakAllBricks() {
        for (KrGL2DObject& brick : mLevels[mLevel].mBricks) {
            brick.mDestroyed = !brick.mIsSolid;
        }
    }
};
