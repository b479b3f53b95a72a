/*
 * Classifies a capture by pixel colour and counts returns from play to rest. Observe finds the
 * paddle's middle from the cap pixels in one row, then compares the extent of the yellow pixels
 * with it. With a paddle but no yellow in the lower half, the ball counts as in play.
 */
#include "BallWatch.h"

#include "GamePixels.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kPaddleHeight = 20;
constexpr int kTolerance = 4;

} // namespace

BallState BallWatch::Observe(const ScreenImage& window) {
    // Middle row of the paddle: 590 in a window 600 high.
    const int paddleRow = window.height() - kPaddleHeight / 2;
    Span paddle;
    for (int x = 0; x < window.width(); ++x) {
        if (IsPaddleCap(window.at(x, paddleRow))) {
            paddle.add(x);
        }
    }
    if (!paddle.found()) {
        return BallState::Unknown;
    }
    Span columns, rows;
    for (int y = window.height() / 2; y < window.height(); ++y) {
        for (int x = 0; x < window.width(); ++x) {
            if (IsBallYellow(window.at(x, y))) {
                columns.add(x);
                rows.add(y);
            }
        }
    }
    // Resting: the ball's bottom on the paddle's top edge, centred on it.
    const bool onPaddle =
        rows.found() && std::abs(rows.last - (window.height() - kPaddleHeight - 1)) <= kTolerance &&
        std::abs(columns.middle() - paddle.middle()) <= kTolerance;
    return onPaddle ? BallState::Resting : BallState::InPlay;
}

void BallWatch::Record(BallState state, bool resizedSince) {
    // An unknown capture leaves mLast alone, so InPlay, Unknown, Resting still counts as one
    // reset.
    if (state == BallState::Unknown) {
        return;
    }
    if (state == BallState::Resting && mLast == BallState::InPlay && !resizedSince) {
        ++mResets;
    }
    mLast = state;
}
