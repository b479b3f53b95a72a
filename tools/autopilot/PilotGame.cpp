// Autopilot: reading the game's state, and its frames.
#include "tools/autopilot/PilotGame.h"

#include "framework/gl/KrGL2DObject.h"
#include "game/BallObject.h"
#include "tools/autopilot/FrameGrabber.h"
#include "tools/common/GameLoop.h"

// Gives the autopilot its view of the running game. The constructor replaces the display handler
// with one that draws the game's frame and then saves it when a capture path is set. court()
// copies the ball, the paddle and the current level's bricks into a Court, which a forecast can
// then change without touching the game.
PilotGame::PilotGame()
    : KlinkertGL(GameLoop::kTitle, GameLoop::kWidth, GameLoop::kHeight, GameLoop::kName) {
    glDisplayFunc(&PilotGame::DisplayAndCapture);
}

void PilotGame::DisplayAndCapture() {
    DisplayFunc();
    if (!mCapturePath.empty()) {
        FrameGrabber::saveBackBuffer(mCapturePath, GetWidth(), GetHeight());
        // Clearing the path makes a request good for one frame; otherwise each later frame would
        // overwrite the same file.
        mCapturePath.clear();
    }
}

namespace {

Court::Box boxOf(const KrGL2DObject& object) {
    Court::Box box;
    box.position = glm::vec2(object.mPosition);
    box.width = object.mWidth;
    box.height = object.mHeight;
    box.solid = object.mIsSolid;
    box.destroyed = object.mDestroyed;
    return box;
}

} // namespace

bool PilotGame::ballStuck() const {
    return mBall->mStuck;
}

Court PilotGame::court() const {
    Court court;
    court.width = GetWidth();
    court.height = GetHeight();
    court.ball.position = glm::vec2(mBall->mPosition);
    court.ball.velocity = glm::vec2(mBall->mVelocity);
    court.ball.radius = mBall->mRadius;
    court.ball.width = mBall->mWidth;
    court.ball.stuck = mBall->mStuck;
    court.paddle = boxOf(*mPaddle);
    // After the last level mLevel equals the number of levels, so this check keeps the index in
    // range and the court then has no bricks.
    if (mLevel < mLevels.size()) {
        for (const KrGL2DObject& brick : mLevels[mLevel].mBricks) {
            court.bricks.push_back(boxOf(brick));
        }
    }
    court.launchVelocity = mInitialBallVelocity;
    court.paddleSpeed = mPaddleVelocity;
    return court;
}
