// Robustness test helper: tells from a capture of the game window whether
// the ball rests on the paddle or is in play, and counts the times it came
// back to the paddle on its own (a lost ball or a cleared level) between
// the size changes that also put it back.
//
// The shipped pictures are assumed: the paddle has red caps at both ends
// in its bottom 20 rows, the ball is yellow. Only the lower half of the
// window is searched for the ball; the wall may hold yellowish bricks.
#pragma once

#include "ScreenImage.h"

enum class BallState { Unknown, Resting, InPlay };

class BallWatch {
public:
    static BallState Observe(const ScreenImage& window);

    // Records one observation. `resizedSince` tells that the window's size
    // changed since the previous one, which resets the level as well.
    void Record(BallState state, bool resizedSince);
    int Resets() const { return mResets; }

private:
    BallState mLast = BallState::Unknown;
    int mResets = 0;
};
