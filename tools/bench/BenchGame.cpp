// Benchmark: timing the game's handlers.
#include "tools/bench/BenchGame.h"

#include "framework/gl/KrGL2DObject.h"
#include "framework/gl/KrGLParticle.h"
#include "framework/gl/KrGLParticleGenerator.h"
#include "tools/common/GameLoop.h"

#include <time.h>

namespace {

// Times the game's handlers by the calling thread's CPU clock, which leaves out waiting and the
// work of other threads. The constructor installs both wrappers. The display wrapper stores its
// time and the update wrapper adds its own and records the sum, so an entry fits one frame when
// display runs once before each update. The other methods read figures from the game's state.
double threadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

} // namespace

BenchGame::BenchGame()
    : KlinkertGL(GameLoop::kTitle, GameLoop::kWidth, GameLoop::kHeight, GameLoop::kName) {
    glDisplayFunc(&BenchGame::TimedDisplay);
    glUpdateFunc(&BenchGame::TimedUpdate);
}

void BenchGame::TimedDisplay() {
    const double start = threadSeconds();
    DisplayFunc();
    mDisplayTime = threadSeconds() - start;
}

void BenchGame::TimedUpdate() {
    const double start = threadSeconds();
    UpdateWorld();
    mFrameTimes.push_back(mDisplayTime + threadSeconds() - start);
}

float BenchGame::paddleX() const {
    return mPaddle->mPosition.x;
}

float BenchGame::paddleRoom() const {
    return static_cast<float>(GetWidth() - mPaddle->mWidth);
}

int BenchGame::bricksStanding() const {
    int count = 0;
    // Once the last level is over the index is past the end, and the count is 0.
    if (mLevel < mLevels.size()) {
        for (const KrGL2DObject& brick : mLevels[mLevel].mBricks) {
            count += !brick.mDestroyed;
        }
    }
    return count;
}

int BenchGame::particlesAlive() const {
    int alive = 0;
    for (const KrGLParticle* particle : mParticles->mPool) {
        alive += particle->mLife > 0.0f;
    }
    return alive;
}

int BenchGame::particlePool() const {
    return static_cast<int>(mParticles->mPool.size());
}
