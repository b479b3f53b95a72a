// Collisions in the game's update: bricks break, the ball is pushed out and
// reflected by each brick it strikes in brick order, and a ball in play is
// turned by the paddle. The rules themselves, on plain values, are in
// BallRulesTest.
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
    BallObject& BallAt(glm::vec2 center, glm::vec2 velocity) {
        mGame->mBall =
            std::make_unique<BallObject>("face", center - glm::vec2(kRadius), kRadius, velocity);
        mGame->mBall->mStuck = false;
        return *mGame->mBall;
    }
    glm::vec2 BallCenter() const { return glm::vec2(mGame->mBall->mPosition) + kRadius; }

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

// The game's members read the ball's centre and radius and the box's
// corner and whole-pixel size: 101 by 51 counts as 100 by 50.
TEST_F(CollisionTest, MembersTestTheBallAgainstTheBoxByTheRules) {
    KrGL2DObject box = Box(glm::vec2(100.0f, 100.0f), 101, 51);
    EXPECT_FALSE(KlinkertGL::CheckCollision(BallAt({212.5f, 125}, {0, 0}), box).collided);
    const Collision hit = KlinkertGL::CheckCollision(BallAt({212.4f, 125}, {0, 0}), box);
    EXPECT_TRUE(hit.collided);
    EXPECT_EQ(hit.direction, LEFT);
    EXPECT_EQ(KlinkertGL::VectorDirection(hit.difference), LEFT);
}

TEST_F(CollisionTest, BallRisingIntoASeamBreaksOnlyTheFirstBrick) {
    std::vector<KrGL2DObject>& bricks = Bricks({2, 2});
    BallAt({100.0f, 55.0f}, {0.0f, -350.0f});
    mGame->DoCollisions();
    EXPECT_TRUE(bricks[0].mDestroyed);
    EXPECT_FALSE(bricks[1].mDestroyed) << "the push-out leaves the ball one radius below the row";
    EXPECT_EQ(BallCenter(), glm::vec2(100.0f, 50.0f + kRadius));
    EXPECT_EQ(mGame->mBall->mVelocity, glm::vec3(0.0f, 350.0f, 0.0f));
}

// Struck at once from below by one brick and on its left face by the next:
// the update goes on after the first hit, breaks both and reflects the ball
// about both axes.
TEST_F(CollisionTest, TwoBricksStruckInOneUpdateBothBreak) {
    // 100 by 50 each: one at (0, 0), one at (100, 50).
    mGame->mLevels[0].init({{2, 0}, {0, 2}}, 200, 100);
    std::vector<KrGL2DObject>& bricks = mGame->mLevels[0].mBricks;
    ASSERT_EQ(bricks.size(), 2u);
    BallAt({95.0f, 58.0f}, {100.0f, -350.0f});
    mGame->DoCollisions();
    EXPECT_TRUE(bricks[0].mDestroyed);
    EXPECT_TRUE(bricks[1].mDestroyed) << "the update stopped after the first brick";
    EXPECT_EQ(BallCenter(), glm::vec2(100.0f - kRadius, 50.0f + kRadius));
    EXPECT_EQ(mGame->mBall->mVelocity, glm::vec3(-100.0f, 350.0f, 0.0f));
}

TEST_F(CollisionTest, CenterInsideABrickMovesTheBallDownByItsRadius) {
    std::vector<KrGL2DObject>& bricks = Bricks({0, 3});
    BallAt({160.0f, 30.0f}, {100.0f, -350.0f});
    mGame->DoCollisions();
    EXPECT_TRUE(bricks[0].mDestroyed);
    EXPECT_EQ(BallCenter(), glm::vec2(160.0f, 30.0f + kRadius));
    EXPECT_EQ(mGame->mBall->mVelocity, glm::vec3(100.0f, 350.0f, 0.0f));
}

TEST_F(CollisionTest, SolidBrickStaysAndPushesTheBallOutSideways) {
    std::vector<KrGL2DObject>& bricks = Bricks({0, 1});
    // 5 pixels into the solid brick's left side, moving right.
    BallAt({95.0f, 25.0f}, {100.0f, -350.0f});
    mGame->DoCollisions();
    EXPECT_FALSE(bricks[0].mDestroyed);
    EXPECT_EQ(BallCenter(), glm::vec2(100.0f - kRadius, 25.0f));
    EXPECT_EQ(mGame->mBall->mVelocity, glm::vec3(-100.0f, -350.0f, 0.0f));
}

TEST_F(CollisionTest, DestroyedBricksAreNotHit) {
    std::vector<KrGL2DObject>& bricks = Bricks({2});
    bricks[0].mDestroyed = true;
    BallAt({50.0f, 55.0f}, {0.0f, -350.0f});
    mGame->DoCollisions();
    EXPECT_EQ(BallCenter(), glm::vec2(50.0f, 55.0f));
    EXPECT_EQ(mGame->mBall->mVelocity, glm::vec3(0.0f, -350.0f, 0.0f));
}

class PaddleTest : public CollisionTest {
protected:
    // The game's paddle at (462, 748), 100 by 20, centre x 512, and a ball
    // 2 pixels into its top.
    void PlaceOnPaddle(float offset, glm::vec2 velocity) {
        mGame->mPaddle->mPosition = glm::vec3(462.0f, 748.0f, 0.0f);
        BallAt({512.0f + offset, 750.0f}, velocity);
    }
};

// The deflection itself is a table of its own (BallRulesTest); here, that
// the update applies it to a ball in play and pushes nothing.
TEST_F(PaddleTest, BallInPlayIsTurnedByWhereItStrikesAndNotPushed) {
    PlaceOnPaddle(50.0f, {100.0f, 350.0f});
    mGame->DoCollisions();
    const glm::vec3 velocity = mGame->mBall->mVelocity;
    EXPECT_NEAR(velocity.x, 180.597f, 1e-3f);
    EXPECT_NEAR(velocity.y, -316.045f, 1e-3f);
    EXPECT_EQ(velocity.z, 0.0f);
    EXPECT_EQ(BallCenter(), glm::vec2(562.0f, 750.0f)) << "the paddle pushes nothing";
}

TEST_F(PaddleTest, StuckBallIsNeverDeflected) {
    PlaceOnPaddle(30.0f, {100.0f, -350.0f});
    mGame->mBall->mStuck = true;
    mGame->DoCollisions();
    EXPECT_EQ(mGame->mBall->mVelocity, glm::vec3(100.0f, -350.0f, 0.0f));
}

} // namespace
