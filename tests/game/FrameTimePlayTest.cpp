// Play at any frame time: for frames tiny, ordinary, long (a stall), and
// for a clock that jumps, the ball never passes through a brick, a solid
// brick or the paddle, never leaves the window but through the bottom edge,
// and keeps its speed. Each situation starts with the ball one pixel clear
// of what it is about to strike, so that the first frames reach it.
#include "framework/gl/KrGL2DObject.h"
#include "framework/gl/KrGLParticle.h"
#include "framework/gl/KrGLParticleGenerator.h"
#include "game/BallObject.h"

#include "tests/game/GameTest.h"
#include "tests/game/GlmPrinting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <tuple>

namespace {

constexpr float kRadius = 12.5f;
// Enough for every frame time but the tiny one to reach the obstacle.
constexpr int kFrames = 5;
const float kLaunchSpeed = std::hypot(100.0f, 350.0f);

glm::vec2 CenterOf(const BallObject& ball) {
    return glm::vec2(ball.mPosition) + ball.mRadius;
}

float Bottom(const KrGL2DObject& box) {
    return box.mPosition.y + static_cast<float>(box.mHeight);
}

// The shipped first level: six rows of 64 pixels, 15 columns 1024/15 wide.
// Column 4 of the bottom row (y 320 to 384) holds a brick; columns 0 and 1
// are empty there, so the first brick above them is in the fifth row (y
// 256 to 320).
constexpr float kWallBottom = 384.0f;
constexpr float kFifthRowBottom = 320.0f;

// A ball rising under a brick whose bottom face is at y = face: its centre
// never gets above that face, and no brick above it breaks.
void StaysBelow(const GameProbe& game, float face) {
    EXPECT_GE(CenterOf(*game.mBall).y, face) << "the ball went into the wall";
    for (const KrGL2DObject& brick : game.mLevels[game.mLevel].mBricks) {
        if (Bottom(brick) < face) {
            EXPECT_FALSE(brick.mDestroyed) << "a brick above the one struck broke, at ("
                                           << brick.mPosition.x << ", " << brick.mPosition.y << ")";
        }
    }
}

struct Situation {
    const char* name;
    // Puts the ball (and whatever it meets) in place on a started game.
    std::function<void(GameProbe&)> setUp;
    // What must hold after every frame.
    std::function<void(const GameProbe&)> holds;
};

void PrintTo(const Situation& situation, std::ostream* out) {
    *out << situation.name;
}

// A velocity of the launch speed that is mostly up, a little sideways.
const glm::vec2 kSteeplyUpRight(30.0f, -std::sqrt(kLaunchSpeed* kLaunchSpeed - 900.0f));

const Situation kSituations[] = {
    {"rising_under_the_wall",
     [](GameProbe& game) {
         game.Launch({300.0f, kWallBottom + 1.0f}, {100.0f, -350.0f});
     },
     [](const GameProbe& game) { StaysBelow(game, kWallBottom); }},
    {"falling_onto_the_paddle",
     // The paddle's top edge is at y = 748, its centre at x = 512.
     [](GameProbe& game) {
         game.Launch({512.0f - kRadius, 748.0f - 2.0f * kRadius - 1.0f}, {100.0f, 350.0f});
     },
     [](const GameProbe& game) {
         EXPECT_FALSE(game.mBall->mStuck) << "the ball was lost through the paddle";
         EXPECT_LE(CenterOf(*game.mBall).y, 748.0f) << "the ball went into the paddle";
     }},
    {"grazing_the_window_edge_up_into_the_wall",
     [](GameProbe& game) {
         game.Launch({0.5f, kFifthRowBottom + 1.0f}, {-kSteeplyUpRight.x, kSteeplyUpRight.y});
     },
     [](const GameProbe& game) { StaysBelow(game, kFifthRowBottom); }},
    {"grazing_the_side_of_a_solid_brick",
     // A solid brick from x = 409.6 to 613.6, the height of the wall; the
     // ball rises beside it, half a pixel off its left face.
     [](GameProbe& game) {
         game.mLevels[0].mBricks.clear();
         game.mLevels[0].init({{0, 0, 1, 0, 2}}, 1024, 384);
         game.Launch({409.6f - 2.0f * kRadius - 0.5f, 300.0f}, kSteeplyUpRight);
     },
     [](const GameProbe& game) {
         EXPECT_LE(CenterOf(*game.mBall).x, 409.6f) << "the ball went into the solid brick";
     }},
    {"between_two_solid_bricks",
     // Solid bricks at both ends of the top row (x 0 to 204.8 and 819.2 to
     // 1024, y 0 to 192); one breakable brick below keeps the level going.
     [](GameProbe& game) {
         game.mLevels[0].mBricks.clear();
         game.mLevels[0].init({{1, 0, 0, 0, 1}, {2, 0, 0, 0, 0}}, 1024, 384);
         game.Launch({819.2f - 2.0f * kRadius - 1.0f, 96.0f - kRadius}, {kLaunchSpeed, 0.0f});
     },
     [](const GameProbe& game) {
         const float x = CenterOf(*game.mBall).x;
         EXPECT_GE(x, 204.8f) << "the ball went into the left solid brick";
         EXPECT_LE(x, 819.2f) << "the ball went into the right solid brick";
     }},
};

struct FrameTime {
    const char* name;
    double seconds;
};

void PrintTo(const FrameTime& frameTime, std::ostream* out) {
    *out << frameTime.name;
}

const FrameTime kFrameTimes[] = {
    {"tiny", 1e-6},           {"at_240_fps", 1.0 / 240},   {"at_60_fps", 1.0 / 60},
    {"at_30_fps", 1.0 / 30},  {"at_20_fps", 1.0 / 20},     {"a_tenth_of_a_second", 0.1},
    {"half_a_second", 0.5},   {"a_two_second_stall", 2.0}, {"clock_set_an_hour_forward", 3600.0},
    {"clock_set_back", -2.0},
};

using Case = std::tuple<Situation, FrameTime>;

class FrameTimePlayTest : public GameTest, public testing::WithParamInterface<Case> {};

TEST_P(FrameTimePlayTest, NoPassThroughAndTheSpeedKept) {
    const auto& [situation, frameTime] = GetParam();
    ASSERT_TRUE(StartGame());
    situation.setUp(game());
    for (int frame = 1; frame <= kFrames; ++frame) {
        SCOPED_TRACE(testing::Message()
                     << "after frame " << frame << ", ball at " << game().mBall->mPosition
                     << " moving " << game().mBall->mVelocity);
        game().Step(frameTime.seconds);
        situation.holds(game());
        const BallObject& ball = *game().mBall;
        EXPECT_GE(ball.mPosition.x, 0.0f);
        EXPECT_LE(ball.mPosition.x + static_cast<float>(ball.mWidth), 1024.0f);
        EXPECT_GE(ball.mPosition.y, 0.0f);
        EXPECT_NEAR(glm::length(ball.mVelocity), kLaunchSpeed, 1e-3f);
        if (testing::Test::HasFailure()) {
            break;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Table, FrameTimePlayTest,
                         testing::Combine(testing::ValuesIn(kSituations),
                                          testing::ValuesIn(kFrameTimes)),
                         [](const testing::TestParamInfo<Case>& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::get<1>(info.param).name;
                         });

class LongFrameTest : public GameTest {};

// Paddle, ball and trail play one bounded time: a 2 s frame moves each of
// them as a 0.1 s frame does, and a frame of negative time moves nothing.
TEST_F(LongFrameTest, AStallCountsATenthOfASecondForPaddleBallAndTrail) {
    ASSERT_TRUE(StartGame());
    game().KeyDown('D');
    game().Launch({300.0f, 600.0f}, {100.0f, -350.0f});
    game().Step(2.0);
    EXPECT_FLOAT_EQ(game().mPaddle->mPosition.x, 462.0f + 50.0f);
    EXPECT_NEAR(game().mBall->mPosition.x, 310.0f, 1e-3f);
    EXPECT_NEAR(game().mBall->mPosition.y, 565.0f, 1e-3f);
    const KrGLParticle& newest = *game().mParticles->mPool[4];
    EXPECT_FLOAT_EQ(newest.mLife, 0.9f) << "the trail aged by the same 0.1 s";

    game().Step(-2.0);
    EXPECT_FLOAT_EQ(game().mPaddle->mPosition.x, 512.0f);
    EXPECT_NEAR(game().mBall->mPosition.y, 565.0f, 1e-3f);
    EXPECT_FLOAT_EQ(newest.mLife, 0.9f);
}

} // namespace
