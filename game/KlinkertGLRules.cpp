// Game layer: the rules and the player's controls. No lives and no score:
// a lost ball restarts the level with all its bricks, a cleared level moves
// on to the next, and clearing the last one ends the game.
#include "game/KlinkertGL.h"

#include "framework/gl/KrGL2DObject.h"
#include "framework/gl/KrGLParticleGenerator.h"
#include "game/BallObject.h"
#include "game/FrameTime.h"
#include "game/PlayArea.h"
#include "game/PlayerStart.h"

#include <glm/geometric.hpp>

namespace {

// Key-table entries: the letters without Shift, and the space bar.
constexpr int kKeyLeft = 'a';
constexpr int kKeyRight = 'd';
constexpr int kKeyLaunch = ' ';

constexpr unsigned kTrailParticlesPerFrame = 5;

} // namespace

// Paddle, ball and trail all play the frame's bounded time (FrameTime.h).
double KlinkertGL::frameSeconds() const {
    return BoundedFrameTime(getDeltaTime());
}

// The ball covers the frame in sub-steps, each followed by the collision
// tests; at ordinary frame rates there is one, as the rules describe it:
// move, trail, collisions.
void KlinkertGL::UpdateWorld() {
    const double seconds = frameSeconds();
    const float dt = static_cast<float>(seconds);
    const unsigned int windowWidth = static_cast<unsigned int>(GetWidth());
    const int steps =
        mBall->mStuck ? 1 : BallSubSteps(glm::length(mBall->mVelocity), dt, mBall->mRadius);
    const float step = dt / static_cast<float>(steps);
    for (int i = 1; i < steps; ++i) {
        mBall->Move(step, windowWidth);
        DoCollisions();
    }
    mBall->Move(step, windowWidth);
    const float trailOffset = mBall->mRadius / 2.0f;
    mParticles->UpdateParticles(mBall.get(), seconds, kTrailParticlesPerFrame,
                                glm::vec3(trailOffset, trailOffset, 0.0f));
    DoCollisions();
    // A level cleared in the update that also loses the ball still counts.
    if (AllBlocksDestroyed()) {
        NextLevel();
        return;
    }
    // Lost once the ball's top edge reaches the bottom of the window.
    if (mBall->mPosition.y >= static_cast<float>(GetHeight())) {
        ResetLevel();
        ResetPlayer();
    }
}

void KlinkertGL::Keyboard(bool*) {
    const float step = static_cast<float>(mPaddleVelocity * frameSeconds());
    const bool carriesBall = mBall->mStuck;
    const float before = mPaddle->mPosition.x;
    float& x = mPaddle->mPosition.x;
    if (getKey(kKeyRight)) {
        x += step;
    }
    if (getKey(kKeyLeft)) {
        x -= step;
    }
    if (getKey(kKeyLaunch)) {
        mBall->mStuck = false;
    }
    const float windowWidth = static_cast<float>(GetWidth());
    if (x < 0.0f) {
        x = 0.0f;
    }
    if (x + mPaddleSize.x > windowWidth) {
        x = windowWidth - static_cast<float>(mPaddle->mWidth);
    }
    if (carriesBall) {
        mBall->mPosition.x += x - before;
    }
}

void KlinkertGL::MouseCallback(float, float) {
}

void KlinkertGL::ResetLevel() {
    loadCurrentLevel();
}

// True when the current level's file was read (GameLevel::Load).
bool KlinkertGL::loadCurrentLevel() {
    if (mLevel >= mLevelFiles.size() || mLevel >= mLevels.size()) {
        return false;
    }
    return mLevels[mLevel].Load(mLevelFiles[mLevel].c_str(), levelWidth(), levelHeight());
}

unsigned int KlinkertGL::levelHeight() const {
    return static_cast<unsigned int>(LevelAreaHeight(GetHeight()));
}

void KlinkertGL::ResetPlayer() {
    mPaddle->mScale = glm::vec3(mPaddleSize, 0.0f);
    const glm::vec2 paddle = PaddleStart(GetWidth(), GetHeight(), mPaddleSize);
    mPaddle->mPosition.x = paddle.x;
    mPaddle->mPosition.y = paddle.y;
    mBall->Reset(BallOnPaddle(paddle, mPaddleSize, mBallRadius), mInitialBallVelocity);
}

void KlinkertGL::NextLevel() {
    ++mLevel;
    if (mLevel >= mLevels.size()) {
        mGameOver = true;
        return;
    }
    ResetLevel();
    ResetPlayer();
}

bool KlinkertGL::AllBlocksDestroyed() {
    const GameLevel* level = currentLevel();
    return level == nullptr || level->IsCompleted();
}
