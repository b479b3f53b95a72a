// Collisions of the ball's circle with boxes: the test itself, the compass
// classification, the response to bricks (break, push out, reflect) and the
// paddle's deflection, which keeps the ball's speed.
#include "game/BallObject.h"
#include "game/KlinkertGL.h"

#include "tests/game/GameProbe.h"
#include "tests/game/GlmPrinting.h"
#include "tests/support/GLTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

constexpr float kRadius = 12.5f;

// A game that is not started: the test builds the ball, the paddle and the
// current level itself, so each case shows only the objects it needs.
class CollisionTest : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        mGame = std::make_unique<GameProbe>();
        mGame->mLevels.resize(1);
        // Far below and to the left, clear of every ball of these tests.
        mGame->mPaddle =
            std::make_unique<KrGL2DObject>("paddle", 100, 20, glm::vec2(0, 5000), 0,
                                           glm::vec4(1.0f), glm::vec2(0.0f), glm::vec2(0.0f));
    }
    void TearDown() override { mGame.reset(); }

    // A ball in play whose centre is at centre.
    BallObject& BallAt(glm::vec2 centre, glm::vec2 velocity) {
        mGame->mBall =
            std::make_unique<BallObject>("face", centre - glm::vec2(kRadius), kRadius, velocity);
        mGame->mBall->mStuck = false;
        return *mGame->mBall;
    }
    glm::vec2 BallCentre() const { return glm::vec2(mGame->mBall->mPosition) + kRadius; }

    // Bricks of 100 by 50 pixels side by side, from a row of tile codes.
    std::vector<KrGL2DObject>& Bricks(std::vector<unsigned int> row) {
        const auto width = static_cast<unsigned int>(100 * row.size());
        mGame->mLevels[0].init({row}, width, 50);
        return mGame->mLevels[0].mBricks;
    }

    std::unique_ptr<GameProbe> mGame;
};

KrGL2DObject Box(glm::vec2 position, int width, int height) {
    return KrGL2DObject("block", width, height, position, 0, glm::vec4(1.0f), glm::vec2(0.0f),
                        glm::vec2(0.0f));
}

struct CheckCase {
    const char* name;
    glm::vec2 centre; // of the ball, against a box from (100, 100) to (200, 150)
    bool collided;
    Direction direction;
    glm::vec2 difference;
};

std::ostream& operator<<(std::ostream& out, const CheckCase& c) {
    return out << c.name;
}

class CheckCollisionTest : public CollisionTest, public testing::WithParamInterface<CheckCase> {};

TEST_P(CheckCollisionTest, FindsTheOverlapAndTheSideTouched) {
    const CheckCase& c = GetParam();
    BallObject& ball = BallAt(c.centre, glm::vec2(0.0f));
    KrGL2DObject box = Box(glm::vec2(100.0f, 100.0f), 100, 50);
    const Collision hit = KlinkertGL::CheckCollision(ball, box);
    EXPECT_EQ(hit.collided, c.collided);
    EXPECT_EQ(hit.direction, c.direction);
    EXPECT_EQ(hit.difference, c.difference);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CheckCollisionTest,
    testing::Values(
        // At exactly the radius the circle only touches the box.
        CheckCase{"touching_the_top_is_no_hit", {150, 87.5}, false, UP, {0, 0}},
        CheckCase{"overlapping_the_top", {150, 88}, true, UP, {0, 12}},
        CheckCase{"overlapping_the_left_side", {90, 125}, true, RIGHT, {10, 0}},
        CheckCase{"overlapping_the_bottom", {150, 160}, true, DOWN, {0, -10}},
        CheckCase{"overlapping_the_right_side", {205, 125}, true, LEFT, {-5, 0}},
        CheckCase{"touching_a_corner_is_no_hit", {200 + 7.5f, 150 + 10}, false, UP, {0, 0}},
        CheckCase{"centre_inside", {150, 125}, true, NO_DIRECTION, {0, 0}}),
    [](const testing::TestParamInfo<CheckCase>& info) { return info.param.name; });

TEST_F(CollisionTest, OddSizedBoxesCountOnePixelSmaller) {
    // 101 by 51 is taken as 100 by 50 from its top-left corner.
    KrGL2DObject box = Box(glm::vec2(100.0f, 100.0f), 101, 51);
    EXPECT_FALSE(KlinkertGL::CheckCollision(BallAt({212.5f, 125}, {0, 0}), box).collided);
    EXPECT_TRUE(KlinkertGL::CheckCollision(BallAt({212.4f, 125}, {0, 0}), box).collided);
}

TEST(VectorDirectionTest, TiesGoToTheEarlierCompassEntry) {
    struct {
        glm::vec2 target;
        Direction expected;
    } cases[] = {
        {{0, 5}, UP},    {{3, 0}, RIGHT},  {{0, -2}, DOWN},        {{-1, 0}, LEFT},
        {{1, 1}, UP},    {{1, -1}, RIGHT}, {{-1, 1}, UP},          {{-1, -1}, DOWN},
        {{2, 1}, RIGHT}, {{-2, -1}, LEFT}, {{0, 0}, NO_DIRECTION},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KlinkertGL::VectorDirection(c.target), c.expected) << c.target;
    }
}

TEST_F(CollisionTest, BallRisingIntoASeamBreaksOnlyTheFirstBrick) {
    std::vector<KrGL2DObject>& bricks = Bricks({2, 2});
    BallAt({100.0f, 55.0f}, {0.0f, -350.0f});
    mGame->DoCollisions();
    EXPECT_TRUE(bricks[0].mDestroyed);
    EXPECT_FALSE(bricks[1].mDestroyed) << "the push-out leaves the ball one radius below the row";
    EXPECT_EQ(BallCentre(), glm::vec2(100.0f, 50.0f + kRadius));
    EXPECT_EQ(mGame->mBall->mVelocity, glm::vec3(0.0f, 350.0f, 0.0f));
}

TEST_F(CollisionTest, CentreInsideABrickMovesTheBallDownByItsRadius) {
    std::vector<KrGL2DObject>& bricks = Bricks({0, 3});
    BallAt({160.0f, 30.0f}, {100.0f, -350.0f});
    mGame->DoCollisions();
    EXPECT_TRUE(bricks[0].mDestroyed);
    EXPECT_EQ(BallCentre(), glm::vec2(160.0f, 30.0f + kRadius));
    EXPECT_EQ(mGame->mBall->mVelocity, glm::vec3(100.0f, 350.0f, 0.0f));
}

TEST_F(CollisionTest, SolidBrickStaysAndPushesTheBallOutSideways) {
    std::vector<KrGL2DObject>& bricks = Bricks({0, 1});
    // 5 pixels into the solid brick's left side, moving right.
    BallAt({95.0f, 25.0f}, {100.0f, -350.0f});
    mGame->DoCollisions();
    EXPECT_FALSE(bricks[0].mDestroyed);
    EXPECT_EQ(BallCentre(), glm::vec2(100.0f - kRadius, 25.0f));
    EXPECT_EQ(mGame->mBall->mVelocity, glm::vec3(-100.0f, -350.0f, 0.0f));
}

TEST_F(CollisionTest, DestroyedBricksAreNotHit) {
    std::vector<KrGL2DObject>& bricks = Bricks({2});
    bricks[0].mDestroyed = true;
    BallAt({50.0f, 55.0f}, {0.0f, -350.0f});
    mGame->DoCollisions();
    EXPECT_EQ(BallCentre(), glm::vec2(50.0f, 55.0f));
    EXPECT_EQ(mGame->mBall->mVelocity, glm::vec3(0.0f, -350.0f, 0.0f));
}

struct PaddleCase {
    const char* name;
    float offset; // of the ball's centre from the paddle's centre
    glm::vec2 arriving, leaving;
};

std::ostream& operator<<(std::ostream& out, const PaddleCase& c) {
    return out << c.name;
}

class PaddleTest : public CollisionTest, public testing::WithParamInterface<PaddleCase> {
protected:
    // The game's paddle at (462, 748), 100 by 20, centre x 512, and a ball
    // 2 pixels into its top.
    void PlaceOnPaddle(float offset, glm::vec2 velocity) {
        mGame->mPaddle->mPosition = glm::vec3(462.0f, 748.0f, 0.0f);
        BallAt({512.0f + offset, 750.0f}, velocity);
    }
};

TEST_P(PaddleTest, SendsTheBallUpwardAtTheSameSpeed) {
    const PaddleCase& c = GetParam();
    PlaceOnPaddle(c.offset, c.arriving);
    mGame->DoCollisions();
    const glm::vec3 velocity = mGame->mBall->mVelocity;
    EXPECT_NEAR(velocity.x, c.leaving.x, 1e-3f);
    EXPECT_NEAR(velocity.y, c.leaving.y, 1e-3f);
    EXPECT_NEAR(glm::length(velocity), std::hypot(100.0f, 350.0f), 1e-3f);
    EXPECT_EQ(BallCentre(), glm::vec2(512.0f + c.offset, 750.0f)) << "the paddle pushes nothing";
}

INSTANTIATE_TEST_SUITE_P(
    Table, PaddleTest,
    testing::Values(PaddleCase{"centre", 0, {100, 350}, {0, -364.0055f}},
                    PaddleCase{"right_end", 50, {100, 350}, {180.597f, -316.045f}},
                    PaddleCase{"left_half", -25, {-100, 350}, {-100, -350}},
                    // Beyond the right end, still overlapping it.
                    PaddleCase{"past_the_right_end", 60, {100, 350}, {205.855f, -300.206f}},
                    // Struck from below while rising: it still leaves upward.
                    PaddleCase{"rising", 0, {100, -350}, {0, -364.0055f}}),
    [](const testing::TestParamInfo<PaddleCase>& info) { return info.param.name; });

TEST_F(PaddleTest, StuckBallIsNeverDeflected) {
    PlaceOnPaddle(30.0f, {100.0f, -350.0f});
    mGame->mBall->mStuck = true;
    mGame->DoCollisions();
    EXPECT_EQ(mGame->mBall->mVelocity, glm::vec3(100.0f, -350.0f, 0.0f));
}

} // namespace
