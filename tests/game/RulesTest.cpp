// The rules and the controls on a started game: the paddle and the keys,
// the launch, losing the ball, clearing levels and the end of the game.
#include "framework/gl/KrGL2DObject.h"
#include "framework/gl/KrGLParticle.h"
#include "framework/gl/KrGLParticleGenerator.h"
#include "game/BallObject.h"

#include "tests/game/GameTest.h"
#include "tests/game/GlmPrinting.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr unsigned kShift = 16;
constexpr unsigned kSpace = 32;

// With a 1024 by 768 window the paddle starts at (462, 748) and the stuck
// ball at (499.5, 723), centred on it.
constexpr float kBallOnPaddle = 37.5f;

class RulesTest : public GameTest {
protected:
    float PaddleX() { return game().mPaddle->mPosition.x; }
    glm::vec3 Ball() { return game().mBall->mPosition; }
    int StandingBricks() {
        int count = 0;
        for (const KrGL2DObject& brick : game().mLevels[game().mLevel].mBricks) {
            count += brick.mDestroyed ? 0 : 1;
        }
        return count;
    }
};

TEST_F(RulesTest, StartsWithThePaddleAndTheStuckBallInTheMiddleOfTheBottomEdge) {
    ASSERT_TRUE(StartGame());
    EXPECT_EQ(game().mPaddle->mPosition, glm::vec3(462.0f, 748.0f, 0.0f));
    EXPECT_EQ(game().mPaddle->mScale, glm::vec3(100.0f, 20.0f, 0.0f));
    EXPECT_EQ(Ball(), glm::vec3(499.5f, 723.0f, 0.0f));
    EXPECT_TRUE(game().mBall->mStuck);
    EXPECT_EQ(game().mLevel, 0u);
    ASSERT_EQ(game().mLevels.size(), 4u);
    for (const GameLevel& level : game().mLevels) {
        EXPECT_FALSE(level.mBricks.empty()) << "every shipped level has bricks";
    }
}

struct KeyCase {
    const char* name;
    std::vector<unsigned> keys; // virtual-key codes held, in order of pressing
    double seconds;             // of each frame
    int frames;
    float paddleX;
};

std::ostream& operator<<(std::ostream& out, const KeyCase& c) {
    return out << c.name;
}

class PaddleKeysTest : public RulesTest, public testing::WithParamInterface<KeyCase> {};

TEST_P(PaddleKeysTest, MoveThePaddleInsideTheWindowWithTheStuckBallOnIt) {
    const KeyCase& c = GetParam();
    ASSERT_TRUE(StartGame());
    for (unsigned key : c.keys) {
        game().KeyDown(key);
    }
    for (int frame = 0; frame < c.frames; ++frame) {
        game().Step(c.seconds);
    }
    EXPECT_FLOAT_EQ(PaddleX(), c.paddleX);
    EXPECT_FLOAT_EQ(Ball().x, c.paddleX + kBallOnPaddle) << "the ball stays centred";
    EXPECT_FLOAT_EQ(Ball().y, 723.0f);
    EXPECT_TRUE(game().mBall->mStuck);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, PaddleKeysTest,
    testing::Values(KeyCase{"d_moves_right", {'D'}, 0.1, 1, 512.0f},
                    KeyCase{"a_moves_left", {'A'}, 0.1, 1, 412.0f},
                    KeyCase{"both_cancel", {'A', 'D'}, 0.1, 1, 462.0f},
                    KeyCase{"stops_at_the_right_edge", {'D'}, 0.1, 10, 924.0f},
                    KeyCase{"stops_at_the_left_edge", {'A'}, 0.1, 10, 0.0f},
                    // A stall is not made up for: a frame counts 0.1 s at most.
                    KeyCase{"a_long_frame_counts_a_tenth_of_a_second", {'D'}, 2.0, 1, 512.0f},
                    KeyCase{"a_negative_frame_time_counts_nothing", {'D'}, -2.0, 1, 462.0f},
                    // Shift turns the letters into 'A' and 'D', which are no game keys.
                    KeyCase{"shift_d_does_nothing", {kShift, 'D'}, 0.1, 1, 462.0f},
                    KeyCase{"shift_a_does_nothing", {kShift, 'A'}, 0.1, 1, 462.0f}),
    [](const testing::TestParamInfo<KeyCase>& info) { return info.param.name; });

// The ball stuck at the start of a frame rides along with the paddle in
// that frame, even when the space bar launches it; it then moves by itself.
TEST_F(RulesTest, SpaceLaunchesTheBallWithTheLaunchVelocity) {
    ASSERT_TRUE(StartGame());
    game().KeyDown('D');
    game().KeyDown(kSpace);
    game().Step(0.1);
    EXPECT_FALSE(game().mBall->mStuck);
    EXPECT_FLOAT_EQ(PaddleX(), 512.0f);
    EXPECT_NEAR(Ball().x, 512.0f + kBallOnPaddle + 10.0f, 1e-3f);
    EXPECT_NEAR(Ball().y, 723.0f - 35.0f, 1e-3f);

    game().KeyUp(kSpace);
    game().Step(0.1);
    EXPECT_FLOAT_EQ(PaddleX(), 562.0f);
    EXPECT_NEAR(Ball().x, 512.0f + kBallOnPaddle + 20.0f, 1e-3f) << "no longer carried";
    EXPECT_NEAR(Ball().y, 723.0f - 70.0f, 1e-3f);
}

// Every update respawns five particles at the ball, offset by half its
// radius (the same spread of -5 to 4.9 added to x, y and z), and ages the
// whole trail by the frame's time, moving each particle against a tenth of
// the ball's velocity.
TEST_F(RulesTest, EachUpdateLeavesFiveParticlesBehindTheBall) {
    ASSERT_TRUE(StartGame());
    game().Launch({300.0f, 600.0f}, {100.0f, -350.0f});
    const auto& pool = game().mParticles->mPool;
    const struct {
        double seconds;
        unsigned first; // the first particle respawned in this update
    } updates[] = {{0.02, 0}, {0.05, 5}};
    for (const auto& update : updates) {
        game().Step(update.seconds);
        const glm::vec3 ball = Ball();
        const glm::vec3 drift = game().mBall->mVelocity * 0.1f * static_cast<float>(update.seconds);
        for (unsigned i = update.first; i < update.first + 5; ++i) {
            SCOPED_TRACE(testing::Message() << "particle " << i);
            const KrGLParticle& particle = *pool[i];
            const float spread = particle.mPosition.z;
            EXPECT_FLOAT_EQ(particle.mLife, 1.0f - static_cast<float>(update.seconds));
            EXPECT_NEAR(particle.mPosition.x, ball.x + 6.25f + spread - drift.x, 1e-3f);
            EXPECT_NEAR(particle.mPosition.y, ball.y + 6.25f + spread - drift.y, 1e-3f);
        }
        EXPECT_LE(pool[update.first + 5]->mLife, 0.0f) << "five a frame, no more";
    }
    EXPECT_FLOAT_EQ(pool[0]->mLife, 1.0f - 0.02f - 0.05f) << "the older ones aged as well";
}

TEST_F(RulesTest, BallIsLostOnlyWhenItsTopEdgeReachesTheBottom) {
    ASSERT_TRUE(StartGame());
    const int bricks = StandingBricks();
    game().BreakAllBricks();
    game().mLevels[0].mBricks.front().mDestroyed = false;
    const int standing = StandingBricks();

    // Left of the paddle and resting: nothing but the rule moves it.
    game().Launch({100.0f, 767.5f}, {0.0f, 0.0f});
    game().Step(0.0);
    EXPECT_FALSE(game().mBall->mStuck) << "touching the bottom edge is not losing the ball";
    EXPECT_EQ(StandingBricks(), standing);

    game().Launch({100.0f, 768.0f}, {0.0f, 0.0f});
    game().Step(0.0);
    EXPECT_TRUE(game().mBall->mStuck);
    EXPECT_EQ(Ball(), glm::vec3(499.5f, 723.0f, 0.0f));
    EXPECT_EQ(game().mLevel, 0u);
    EXPECT_EQ(StandingBricks(), bricks) << "the level restarts with all its bricks";
}

TEST_F(RulesTest, LevelClearedAsTheBallFallsMovesToTheNextLevel) {
    ASSERT_TRUE(StartGame());
    game().BreakAllBricks();
    game().Launch({100.0f, 760.0f}, {0.0f, 350.0f});
    game().Step(0.1);
    EXPECT_EQ(game().mLevel, 1u);
    EXPECT_FALSE(game().mGameOver);
    EXPECT_EQ(StandingBricks(), static_cast<int>(game().mLevels[1].mBricks.size()));
    EXPECT_TRUE(game().mBall->mStuck);
    EXPECT_EQ(Ball(), glm::vec3(499.5f, 723.0f, 0.0f));
}

TEST_F(RulesTest, ClearingTheLastLevelEndsTheGame) {
    ASSERT_TRUE(StartGame());
    for (unsigned level = 1; level <= 4; ++level) {
        game().BreakAllBricks();
        game().Step(0.01);
        EXPECT_EQ(game().mLevel, level);
        EXPECT_EQ(game().mGameOver, level == 4);
    }
}

// Missing levels are empty and so cleared at once: one passes per update,
// up to the first level that can be played.
TEST_F(RulesTest, MissingLevelFilesArePassedOnePerFrame) {
    GameAssets lastLevelOnly(GameAssets::Levels{{"four.lvl", "2\n"}});
    ASSERT_TRUE(StartGame(1024, 768, lastLevelOnly.Path()));
    for (unsigned frame = 1; frame <= 4; ++frame) {
        game().Step(0.01);
        EXPECT_EQ(game().mLevel, std::min(frame, 3u)) << "after frame " << frame;
        EXPECT_FALSE(game().isGameOver()) << "after frame " << frame;
    }
}

TEST_F(RulesTest, OnlyMissingLevelsArePassed) {
    GameAssets someLevels(GameAssets::Levels{{"two.lvl", "2 2 2\n"}});
    ASSERT_TRUE(StartGame(1024, 768, someLevels.Path()));
    game().Step(0.01);
    game().Step(0.01);
    EXPECT_EQ(game().mLevel, 1u) << "level two has a brick left";
    EXPECT_EQ(game().mLevels[1].mBricks.size(), 3u);
}

} // namespace
