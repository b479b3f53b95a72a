// Autopilot: a forecast of the ball. Plays the game's update on a copy of
// the court with the paddle standing still, by the game's own rule
// functions (game/BallRules.h, game/FrameTime.h) and in the game's order: the ball moves and
// bounces off the side and top edges, then off the standing bricks in their order (breaking the
// breakable ones), then off the paddle; a cleared level or a ball whose top edge has reached the
// bottom edge ends the rally. The particle trail plays no part.
//
// It is a model: the pilot reads the real game again every frame and trusts
// a forecast only until the ball does something the forecast did not say.
#pragma once

#include "game/Collision.h"
#include "tools/autopilot/Court.h"

class Rally {
public:
    enum class Outcome { InPlay, Cleared, Lost };

    struct Step {
        Outcome outcome = Outcome::InPlay;
        int bricksBroken = 0;
        bool paddleHit = false;
    };

    static constexpr float kFarAway = 1.0e9f;

    // dt: the frame time, seconds, that every step advances by (as much of
    // it as the game plays in one frame).
    Rally(Court court, float dt);

    // What pressing the launch key does: the ball leaves the paddle.
    void launch() { mCourt.ball.stuck = false; }
    // Puts the paddle's left edge at x; the ball, stuck or not, stays.
    void placePaddle(float x) { mCourt.paddle.position.x = x; }

    // One update of the game.
    Step step();

    const Court& court() const { return mCourt; }
    float dt() const { return mDt; }
    int frames() const { return mFrames; }
    // The closest the ball has come to a standing breakable brick so far:
    // the gap in pixels between the circle and the box along the axis where
    // it is wider; 0 or less once it touched one. kFarAway before any step.
    float nearestMiss() const { return mNearestMiss; }

private:
    void moveBall(float dt);
    int hitBricks();
    bool hitPaddle();
    void noteDistance(const Court::Box& brick);
    Collision touch(const Court::Box& box) const;

    Court mCourt;
    float mDt;
    int mFrames = 0;
    float mNearestMiss = kFarAway;
};
