// The time a frame accounts for and the ball's sub-steps, on plain values:
// ordinary frame rates play exactly as one step of the measured time, long
// frames count a tenth of a second, and no sub-step carries the ball
// farther than its radius.
#include "game/FrameTime.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

const float kLaunchSpeed = std::hypot(100.0f, 350.0f); // about 364.0055
constexpr float kRadius = 12.5f;

TEST(FrameTimeTest, BoundKeepsOrdinaryFramesAndCutsLongAndNegativeOnes) {
    const struct {
        double measured, played;
    } cases[] = {
        {1e-6, 1e-6}, {1.0 / 240, 1.0 / 240}, {1.0 / 30, 1.0 / 30}, {0.1, 0.1}, {0.5, 0.1},
        {2.0, 0.1},   {3600.0, 0.1},          {-2.0, 0.0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BoundedFrameTime(c.measured), c.played) << c.measured << " s measured";
    }
}

TEST(FrameTimeTest, SubStepsNeverCarryTheBallFartherThanItsRadius) {
    const struct {
        float seconds;
        int steps;
    } cases[] = {
        {1.0f / 240, 1}, {1.0f / 60, 1}, {1.0f / 30, 1}, // ordinary rates: one step, as before
        {1.0f / 29, 2},  {1.0f / 20, 2}, {0.1f, 3},      // 36.4 px in three steps of 12.1
        {0.0f, 1},       {-1.0f, 1},
    };
    for (const auto& c : cases) {
        const int steps = BallSubSteps(kLaunchSpeed, c.seconds, kRadius);
        EXPECT_EQ(steps, c.steps) << c.seconds << " s";
        EXPECT_LE(kLaunchSpeed * c.seconds / static_cast<float>(steps), kRadius)
            << c.seconds << " s";
    }
    EXPECT_EQ(BallSubSteps(0.0f, 0.1f, kRadius), 1) << "a ball at rest";
}

} // namespace
