// The pilot plays small courts by the game's rules: it clears them without
// losing the ball, finds the way through a gap in a solid row, meets a ball
// that comes down far from the paddle, and launches only from a standing
// paddle.
#include "CourtFixtures.h"

#include <gtest/gtest.h>

namespace {

using fixtures::kFrameTime;

// Two catches deep: the pilot's whole road (forecast, follow-up catches,
// choice), at a cost that suits a unit test; the end-to-end run plays the
// game at the autopilot's own depth.
constexpr int kDepth = 2;

struct PracticeCase {
    const char* name;
    int width;
    std::vector<std::string> rows;
    int rowHeight;
    int maxFrames;
};

TEST(PilotTest, ClearsSmallCourtsWithoutLosingTheBall) {
    const PracticeCase cases[] = {
        {"one row", 600, {"oooooo"}, 30, 60 * 120},
        {"behind a solid row with one gap", 600, {"oooooo", "", "##o###"}, 30, 60 * 240},
        {"a wall of the game's size",
         1024,
         {"ooooooooooooooo", "ooo#ooooooo#ooo", "ooooooooooooooo"},
         64,
         60 * 600},
    };
    for (const PracticeCase& c : cases) {
        Court court = fixtures::emptyCourt(c.width, 768);
        fixtures::layBricks(court, c.rows, c.rowHeight);
        Pilot pilot(kFrameTime, kDepth);
        const fixtures::PracticeResult result = fixtures::practise(court, pilot, c.maxFrames);
        EXPECT_TRUE(result.cleared) << c.name << ": " << result.frames << " frames";
        EXPECT_EQ(result.ballsLost, 0) << c.name;
        EXPECT_FALSE(result.launchedWhileMoving) << c.name;
    }
}

TEST(PilotTest, MeetsABallComingDownFarFromThePaddle) {
    Court court = fixtures::emptyCourt(1024, 768);
    fixtures::layBricks(court, {"..............o"}, 40);
    court.paddle.position.x = 924.0f; // at the right edge
    court.ball.stuck = false;
    court.ball.position = {20.0f, 50.0f};
    // Off the left wall, then down on the left: about 790 pixels away from
    // the paddle, 1.9 s before it arrives; the paddle needs 1.6 s.
    court.ball.velocity = {-100.0f, 350.0f};
    Pilot pilot(kFrameTime, kDepth);
    const fixtures::PracticeResult result = fixtures::practise(court, pilot, 60 * 3);
    EXPECT_EQ(result.ballsLost, 0);
}

TEST(PilotTest, WalksTheStuckBallToItsPlaceBeforeLaunching) {
    Court court = fixtures::emptyCourt(1024, 768);
    // A lone brick far to the left: the launch velocity goes right and up.
    fixtures::layBricks(court, {"o..............", "", "", ""}, 40);
    Pilot pilot(kFrameTime, kDepth);
    const Pilot::Keys first = pilot.decide(court);
    EXPECT_TRUE(first.left) << "the best launch is not from the middle";
    EXPECT_FALSE(first.launch);
}

} // namespace
