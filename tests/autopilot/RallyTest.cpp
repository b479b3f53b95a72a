// The forecast follows the game's rules: the paddle turns the ball by where
// it strikes, bricks break and push the ball out in their order, the edges
// bounce it, and a rally ends when the level is cleared or the ball lost.
#include "CourtFixtures.h"

#include <gtest/gtest.h>

namespace {

using fixtures::emptyCourt;

// A court of 1024 by 768 whose ball is in play at `position` with `velocity`.
Court ballInPlay(glm::vec2 position, glm::vec2 velocity) {
    Court court = emptyCourt(1024, 768);
    court.ball.position = position;
    court.ball.velocity = velocity;
    court.ball.stuck = false;
    return court;
}

struct PaddleCase {
    float centerOffset; // ball centre relative to the paddle centre
    float incomingX;
    glm::vec2 expected;
};

TEST(RallyTest, PaddleTurnsTheBallByWhereItStrikesAndKeepsItsSpeed) {
    const PaddleCase cases[] = {
        {0.0f, 100.0f, {0.0f, -364.0055f}},
        {50.0f, -100.0f, {180.597f, -316.045f}},
        {-25.0f, 100.0f, {-100.0f, -350.0f}},
        {60.0f, 100.0f, {205.855f, -300.206f}}, // beyond the end, still overlapping
    };
    for (const PaddleCase& c : cases) {
        Court court = ballInPlay({0.0f, 0.0f}, {c.incomingX, 350.0f});
        const glm::vec2 paddleCenter = court.paddle.position + glm::vec2(50.0f, 0.0f);
        // Centre five pixels above the paddle's top edge; dt 0 keeps it there.
        court.ball.position = {paddleCenter.x + c.centerOffset - 12.5f, paddleCenter.y - 17.5f};
        Rally rally(court, 0.0f);
        const Rally::Step step = rally.step();
        EXPECT_TRUE(step.paddleHit) << "offset " << c.centerOffset;
        EXPECT_NEAR(rally.court().ball.velocity.x, c.expected.x, 1e-3)
            << "offset " << c.centerOffset;
        EXPECT_NEAR(rally.court().ball.velocity.y, c.expected.y, 1e-3)
            << "offset " << c.centerOffset;
    }
}

TEST(RallyTest, StuckBallRestingOnThePaddleIsNotTurned) {
    Court court = emptyCourt(1024, 768);
    court.ball.position.y += 2.0f; // overlapping the paddle
    Rally rally(court, fixtures::kFrameTime);
    EXPECT_FALSE(rally.step().paddleHit);
    EXPECT_EQ(rally.court().ball.velocity, court.launchVelocity);
}

TEST(RallyTest, BallRisingIntoASeamBreaksOnlyTheFirstBrickAndIsPushedOut) {
    Court court = ballInPlay({37.5f, 18.0f}, {0.0f, -350.0f}); // centre (50, 30.5)
    court.width = 250;
    fixtures::layBricks(court, {"oo###"}, 20); // 50 wide each: a seam at x = 50
    Rally rally(court, 0.0f);
    const Rally::Step step = rally.step();
    EXPECT_EQ(step.bricksBroken, 1);
    EXPECT_TRUE(rally.court().bricks[0].destroyed);
    EXPECT_FALSE(rally.court().bricks[1].destroyed);
    EXPECT_FLOAT_EQ(rally.court().ball.position.y, 20.0f) << "one radius below the row";
    EXPECT_FLOAT_EQ(rally.court().ball.velocity.y, 350.0f);
}

TEST(RallyTest, SolidBrickStaysAndBouncesTheBallSideways) {
    // Moving right into the left face of a solid brick at x = 100.
    Court court = ballInPlay({80.0f, 200.0f}, {300.0f, 0.0f});
    Court::Box solid;
    solid.position = {100.0f, 190.0f};
    solid.width = 60;
    solid.height = 40;
    solid.solid = true;
    court.bricks = {solid};
    Court::Box far = solid;
    far.position = {600.0f, 0.0f};
    far.solid = false;
    court.bricks.push_back(far); // so the court is not cleared
    Rally rally(court, 0.0f);
    const Rally::Step step = rally.step();
    EXPECT_EQ(step.bricksBroken, 0);
    EXPECT_FALSE(rally.court().bricks[0].destroyed);
    EXPECT_FLOAT_EQ(rally.court().ball.velocity.x, -300.0f);
    EXPECT_FLOAT_EQ(rally.court().ball.position.x, 75.0f) << "pushed back by its overlap";
}

TEST(RallyTest, EdgesBounceTheBallBackIntoTheWindow) {
    Court court = ballInPlay({2.0f, 3.0f}, {-300.0f, -300.0f});
    Court::Box brick;
    brick.position = {500.0f, 300.0f};
    brick.width = 50;
    brick.height = 20;
    court.bricks = {brick};
    Rally rally(court, 1.0f / 60.0f);
    rally.step();
    EXPECT_EQ(rally.court().ball.position, glm::vec2(0.0f, 0.0f)) << "a corner: both edges";
    EXPECT_EQ(rally.court().ball.velocity, glm::vec2(300.0f, 300.0f));
}

TEST(RallyTest, RallyEndsWhenTheLastBreakableBrickGoesOrTheBallIsLost) {
    Court clearing = ballInPlay({37.5f, 18.0f}, {0.0f, -350.0f});
    fixtures::layBricks(clearing, {"o###"}, 20);
    EXPECT_EQ(Rally(clearing, 0.0f).step().outcome, Rally::Outcome::Cleared)
        << "solid bricks need not go";

    Court falling = ballInPlay({10.0f, 767.0f}, {0.0f, 60.0f});
    fixtures::layBricks(falling, {"o"}, 20);
    Rally rally(falling, 1.0f / 120.0f);
    EXPECT_EQ(rally.step().outcome, Rally::Outcome::InPlay) << "top edge at 767.5: not yet";
    EXPECT_EQ(rally.step().outcome, Rally::Outcome::Lost) << "top edge at 768";
}

// A stall of two seconds is forecast as the game plays it: a tenth of a
// second, in sub-steps that meet the row instead of jumping over it.
TEST(RallyTest, ALongFrameIsPlayedAsTheGamePlaysIt) {
    Court court = ballInPlay({500.0f, 21.0f}, {0.0f, -350.0f}); // one pixel under the row
    fixtures::layBricks(court, {"oooooooo"}, 20);
    Rally rally(court, 2.0f);
    const Rally::Step step = rally.step();
    EXPECT_EQ(step.bricksBroken, 1);
    EXPECT_FLOAT_EQ(rally.court().ball.velocity.y, 350.0f) << "bounced off the row";
    EXPECT_GE(rally.court().ball.position.y, 20.0f) << "never into the row";
    EXPECT_LT(rally.court().ball.position.y, 21.0f + 35.0f) << "no more than 0.1 s of play";
}

TEST(RallyTest, NearestMissTellsHowCloseTheBallCameToABreakableBrick) {
    Court court = ballInPlay({100.0f, 300.0f}, {0.0f, -300.0f});
    Court::Box brick;
    brick.position = {90.0f, 200.0f};
    brick.width = 60;
    brick.height = 40; // bottom edge at 240; the ball's top at 300
    court.bricks = {brick};
    Rally rally(court, 0.1f);
    EXPECT_EQ(rally.nearestMiss(), Rally::kFarAway);
    rally.step(); // top edge at 270
    EXPECT_FLOAT_EQ(rally.nearestMiss(), 30.0f);
    rally.step();
    EXPECT_LE(rally.nearestMiss(), 0.0f);
}

} // namespace
