// The ball on its own: its size, staying put while stuck, and one step of
// free movement with the bounces off the left, right and top edges.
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

struct StepCase {
    const char* name;
    glm::vec2 start, velocity;
    glm::vec3 end, velocityAfter;
};

std::ostream& operator<<(std::ostream& out, const StepCase& c) {
    return out << c.name;
}

class BallStepTest : public BallObjectTest, public testing::WithParamInterface<StepCase> {};

// Steps of 0.1 s with a ball of radius 12.5 (25 wide) in a 1024-wide window.
TEST_P(BallStepTest, MovesAndBouncesOffTheEdges) {
    const StepCase& c = GetParam();
    BallObject ball("face", c.start, 12.5f, c.velocity);
    ball.mStuck = false;
    const glm::vec3 returned = ball.Move(0.1f, kWindowWidth);
    EXPECT_NEAR(ball.mPosition.x, c.end.x, 1e-3f);
    EXPECT_NEAR(ball.mPosition.y, c.end.y, 1e-3f);
    EXPECT_EQ(ball.mPosition.z, 0.0f);
    EXPECT_EQ(returned, ball.mPosition);
    EXPECT_EQ(ball.mVelocity, c.velocityAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Edges, BallStepTest,
    testing::Values(
        StepCase{"free", {500, 300}, {100, -350}, {510, 265, 0}, {100, -350, 0}},
        StepCase{"left_edge", {7, 300}, {-100, 0}, {0, 300, 0}, {100, 0, 0}},
        // Ends at 1000, its right side 1025 past 1024: put back at 999.
        StepCase{"right_edge", {990, 300}, {100, 0}, {999, 300, 0}, {-100, 0, 0}},
        StepCase{"top_edge", {300, 5}, {0, -100}, {300, 0, 0}, {0, 100, 0}},
        StepCase{"corner", {5, 5}, {-100, -100}, {0, 0, 0}, {100, 100, 0}},
        StepCase{"no_bounce_at_the_bottom", {300, 760}, {0, 100}, {300, 770, 0}, {0, 100, 0}}),
    [](const testing::TestParamInfo<StepCase>& info) { return info.param.name; });

} // namespace
