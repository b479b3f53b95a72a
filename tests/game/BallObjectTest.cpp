// The ball on its own: its size, staying put while stuck, and moving by the
// rules of BallRules.h.
#include "game/BallObject.h"

#include "tests/game/GlmPrinting.h"
#include "tests/support/GLTest.h"

#include <gtest/gtest.h>

namespace {

constexpr unsigned int kWindowWidth = 1024;

class BallObjectTest : public GLTest {};

TEST_F(BallObjectTest, RadiusGivesTheSquareAndTheBallStartsStuck) {
    BallObject ball("face", glm::vec2(10.0f, 20.0f), 12.5f, glm::vec2(100.0f, -350.0f));
    EXPECT_EQ(ball.mWidth, 25);
    EXPECT_EQ(ball.mHeight, 25);
    EXPECT_TRUE(ball.mStuck);
    EXPECT_EQ(ball.mVelocity, glm::vec3(100.0f, -350.0f, 0.0f));
}

TEST_F(BallObjectTest, StuckBallDoesNotMove) {
    BallObject ball("face", glm::vec2(10.0f, 20.0f), 12.5f, glm::vec2(100.0f, -350.0f));
    EXPECT_EQ(ball.Move(5.0f, kWindowWidth), glm::vec3(10.0f, 20.0f, 0.0f));
    EXPECT_EQ(ball.mPosition, glm::vec3(10.0f, 20.0f, 0.0f));
    EXPECT_EQ(ball.mVelocity, glm::vec3(100.0f, -350.0f, 0.0f));
}

// The movement itself is a table of its own (BallRulesTest); here, that the
// ball plays it on its own members and returns where it ended.
TEST_F(BallObjectTest, BallInPlayMovesByTheRulesAndReturnsItsPosition) {
    BallObject ball("face", glm::vec2(5.0f, 5.0f), 12.5f, glm::vec2(-100.0f, -100.0f));
    ball.mStuck = false;
    const glm::vec3 returned = ball.Move(0.1f, kWindowWidth);
    EXPECT_EQ(ball.mPosition, glm::vec3(0.0f, 0.0f, 0.0f)) << "a corner: both edges";
    EXPECT_EQ(returned, ball.mPosition);
    EXPECT_EQ(ball.mVelocity, glm::vec3(100.0f, 100.0f, 0.0f));
}

} // namespace
