// The ball's rules on plain values, without a GL context: one step of free
// movement with the bounces off the window's edges, the circle against a
// box, the compass classification, the push-out and reflection off each
// side of a brick, and the paddle's deflection, which keeps the speed.
#include "game/BallRules.h"

#include "tests/game/GlmPrinting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

namespace {

constexpr float kRadius = 12.5f;
constexpr int kBallWidth = 25;
constexpr unsigned int kWindowWidth = 1024;

template <class Case> std::string NameOf(const testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

struct StepCase {
    const char* name;
    glm::vec2 start, velocity;
    glm::vec2 end, velocityAfter;
};

std::ostream& operator<<(std::ostream& out, const StepCase& c) {
    return out << c.name;
}

class MoveBallTest : public testing::TestWithParam<StepCase> {};

// Steps of 0.1 s with a ball 25 wide in a 1024-wide window.
TEST_P(MoveBallTest, MovesAndBouncesOffTheEdges) {
    const StepCase& c = GetParam();
    glm::vec2 position = c.start;
    glm::vec2 velocity = c.velocity;
    MoveBall(position, velocity, kBallWidth, 0.1f, kWindowWidth);
    EXPECT_NEAR(position.x, c.end.x, 1e-3f);
    EXPECT_NEAR(position.y, c.end.y, 1e-3f);
    EXPECT_EQ(velocity, c.velocityAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Edges, MoveBallTest,
    testing::Values(StepCase{"free", {500, 300}, {100, -350}, {510, 265}, {100, -350}},
                    StepCase{"left_edge", {7, 300}, {-100, 0}, {0, 300}, {100, 0}},
                    // Ends at 1000, its right side 1025 past 1024: put back at 999.
                    StepCase{"right_edge", {990, 300}, {100, 0}, {999, 300}, {-100, 0}},
                    StepCase{"top_edge", {300, 5}, {0, -100}, {300, 0}, {0, 100}},
                    StepCase{"corner", {5, 5}, {-100, -100}, {0, 0}, {100, 100}},
                    StepCase{
                        "no_bounce_at_the_bottom", {300, 760}, {0, 100}, {300, 770}, {0, 100}}),
    NameOf<StepCase>);

struct CheckCase {
    const char* name;
    glm::vec2 center; // of the ball, against a box from (100, 100) to (200, 150)
    bool collided;
    Direction direction;
    glm::vec2 difference;
};

std::ostream& operator<<(std::ostream& out, const CheckCase& c) {
    return out << c.name;
}

class CircleBoxTest : public testing::TestWithParam<CheckCase> {};

TEST_P(CircleBoxTest, FindsTheOverlapAndTheSideTouched) {
    const CheckCase& c = GetParam();
    const Collision hit = CircleBoxCollision(c.center, kRadius, {100.0f, 100.0f}, {100, 50});
    EXPECT_EQ(hit.collided, c.collided);
    EXPECT_EQ(hit.direction, c.direction);
    EXPECT_EQ(hit.difference, c.difference);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CircleBoxTest,
    testing::Values(
        // At exactly the radius the circle only touches the box.
        CheckCase{"touching_the_top_is_no_hit", {150, 87.5}, false, UP, {0, 0}},
        CheckCase{"overlapping_the_top", {150, 88}, true, UP, {0, 12}},
        CheckCase{"overlapping_the_left_side", {90, 125}, true, RIGHT, {10, 0}},
        CheckCase{"overlapping_the_bottom", {150, 160}, true, DOWN, {0, -10}},
        CheckCase{"overlapping_the_right_side", {205, 125}, true, LEFT, {-5, 0}},
        CheckCase{"touching_a_corner_is_no_hit", {200 + 7.5f, 150 + 10}, false, UP, {0, 0}},
        CheckCase{"center_inside", {150, 125}, true, NO_DIRECTION, {0, 0}}),
    NameOf<CheckCase>);

TEST(CircleBoxTest, OddSizedBoxesCountOnePixelSmaller) {
    // 101 by 51 is taken as 100 by 50 from its top-left corner.
    EXPECT_FALSE(CircleBoxCollision({212.5f, 125}, kRadius, {100, 100}, {101, 51}).collided);
    EXPECT_TRUE(CircleBoxCollision({212.4f, 125}, kRadius, {100, 100}, {101, 51}).collided);
}

TEST(CompassDirectionTest, TiesGoToTheEarlierCompassEntry) {
    struct {
        glm::vec2 target;
        Direction expected;
    } cases[] = {
        {{0, 5}, UP},    {{3, 0}, RIGHT},  {{0, -2}, DOWN},        {{-1, 0}, LEFT},
        {{1, 1}, UP},    {{1, -1}, RIGHT}, {{-1, 1}, UP},          {{-1, -1}, DOWN},
        {{2, 1}, RIGHT}, {{-2, -1}, LEFT}, {{0, 0}, NO_DIRECTION},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CompassDirection(c.target), c.expected) << c.target;
    }
}

struct ReflectCase {
    const char* name;
    glm::vec2 center, velocity; // of a ball overlapping a brick from (100, 100) to (200, 150)
    glm::vec2 centerAfter, velocityAfter;
};

std::ostream& operator<<(std::ostream& out, const ReflectCase& c) {
    return out << c.name;
}

class ReflectOffBrickTest : public testing::TestWithParam<ReflectCase> {};

// Each side pushes the ball back out the way it came in, to exactly one
// radius off the face, and reflects it about that face's axis.
TEST_P(ReflectOffBrickTest, PushesTheBallOutOfTheSideItStruck) {
    const ReflectCase& c = GetParam();
    const Collision hit = CircleBoxCollision(c.center, kRadius, {100.0f, 100.0f}, {100, 50});
    ASSERT_TRUE(hit.collided);
    glm::vec2 position = c.center - kRadius;
    glm::vec2 velocity = c.velocity;
    ReflectOffBrick(hit, kRadius, position, velocity);
    EXPECT_EQ(position + kRadius, c.centerAfter);
    EXPECT_EQ(velocity, c.velocityAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Sides, ReflectOffBrickTest,
    testing::Values(
        // Landing on the top face: pushed up, never into the brick.
        ReflectCase{"top_face", {150, 92}, {100, 350}, {150, 87.5}, {100, -350}},
        ReflectCase{"bottom_face", {150, 158}, {100, -350}, {150, 162.5}, {100, 350}},
        ReflectCase{"left_face", {92, 125}, {300, 50}, {87.5, 125}, {-300, 50}},
        ReflectCase{"right_face", {208, 125}, {-300, 50}, {212.5, 125}, {300, 50}},
        // A centre inside counts as a hit from below: down by the full radius.
        ReflectCase{"center_inside", {150, 125}, {100, -350}, {150, 137.5}, {100, 350}}),
    NameOf<ReflectCase>);

struct PaddleCase {
    const char* name;
    float offset; // of the ball's centre from the paddle's centre
    glm::vec2 arriving, leaving;
};

std::ostream& operator<<(std::ostream& out, const PaddleCase& c) {
    return out << c.name;
}

class DeflectOffPaddleTest : public testing::TestWithParam<PaddleCase> {};

// The game's paddle: left edge at 462, 100 wide, centre 512; launch
// velocity (100, -350).
TEST_P(DeflectOffPaddleTest, SendsTheBallUpwardAtTheSameSpeed) {
    const PaddleCase& c = GetParam();
    const glm::vec2 velocity = DeflectOffPaddle(c.arriving, 512.0f + c.offset, 462.0f, 100, 100.0f);
    EXPECT_NEAR(velocity.x, c.leaving.x, 1e-3f);
    EXPECT_NEAR(velocity.y, c.leaving.y, 1e-3f);
    EXPECT_NEAR(glm::length(velocity), std::hypot(100.0f, 350.0f), 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DeflectOffPaddleTest,
    testing::Values(PaddleCase{"centre", 0, {100, 350}, {0, -364.0055f}},
                    PaddleCase{"right_end", 50, {100, 350}, {180.597f, -316.045f}},
                    PaddleCase{"left_half", -25, {-100, 350}, {-100, -350}},
                    // Beyond the right end, still overlapping it.
                    PaddleCase{"past_the_right_end", 60, {100, 350}, {205.855f, -300.206f}},
                    // Struck from below while rising: it still leaves upward.
                    PaddleCase{"rising", 0, {100, -350}, {0, -364.0055f}}),
    NameOf<PaddleCase>);

} // namespace
