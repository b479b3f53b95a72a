// Autopilot: the player. Every frame it looks at the court as the game's
// last update left it and says which keys it holds during the next frame:
// A or D to bring the paddle where it wants it, space to launch the ball.
//
// How it aims. Where the ball strikes the paddle decides the angle at which
// it leaves. While the ball is on its way, the pilot forecasts (Rally) the
// moment it comes within reach of the paddle, tries every place the paddle
// can get to by then and that still meets the ball, and plays each forecast
// on until the ball comes back down; from there it tries the places for the
// next catch the same way, a few catches deep. It takes the place whose
// best sequence of flights breaks the most bricks per second of play; when
// none breaks any, the one that passes nearest to a brick. Sequences that
// lose the ball, leave it out of the paddle's reach, or keep it up so long
// that it may never come back (a ball can circle between solid bricks for
// good) count against a place, in that order. A stuck ball is treated the
// same way: the pilot chooses where to launch it from, walks there and
// presses space.
//
// The paddle moves by whole steps (speed times frame time), so the places
// tried are those steps; the paddle then arrives exactly where the forecast
// put it. The pilot forecasts again whenever the ball leaves the course
// that the last forecast gave it.
#pragma once

#include "tools/autopilot/Court.h"
#include "tools/autopilot/Rally.h"

#include <vector>

class Pilot {
public:
    struct Keys {
        bool left = false;
        bool right = false;
        bool launch = false;
    };

    // How many catches deep the pilot looks when none is given.
    static constexpr int kDefaultDepth = 4;

    // frameTime: the seconds per frame that the game will measure. depth:
    // how many catches it looks ahead (1 or more); each one more multiplies
    // the work of a forecast by the number of places tried, about 20.
    explicit Pilot(float frameTime, int depth = kDefaultDepth);
    // For a game in real time, whose frame time changes. The pilot counts
    // as much of it as the game plays in one frame.
    void setFrameTime(float frameTime);

    Keys decide(const Court& court);

    // How many forecasts the pilot has made so far.
    int forecasts() const { return mForecasts; }

private:
    struct Flight {
        bool lost = false;
        bool cleared = false;
        bool returned = false;     // came back down within reach of the paddle line
        bool nextReachable = true; // the paddle can get under that descent in time
        int bricks = 0;            // broken after the ball left the paddle
        int frames = 0;            // from now until the flight ended
        float nearestMiss = Rally::kFarAway;
        int framesAfterPaddle = 0; // from leaving the paddle to the end
        Court end;                 // the court when the flight ended
    };

    struct Choice {
        double value;
        float place;
    };

    void planLaunch(const Court& court);
    void planCatch(const Court& court);
    bool onCourse(const Court& court);
    Keys steer(const Court& court) const;

    // Left edges the paddle can stand at after at most `frames` steps,
    // nearest to where it is first.
    std::vector<float> reachablePlaces(const Court& court, int frames) const;
    std::vector<float> meetingPlaces(const Court& atApproach, int framesToMove) const;
    static std::vector<float> spread(std::vector<float> places, size_t count);
    Flight fly(const Court& start, bool fromPaddle, int framesBefore) const;
    // The best place to meet a ball at its approach, looking `depth` catches deep.
    Choice bestCatch(const Court& atApproach, int framesToMove, int framesBefore, int depth) const;
    // The flight followed by the best `depth - 1` catches after it, as one.
    Flight withBestFollowUp(const Flight& first, int depth) const;
    static Flight joined(const Flight& first, const Flight& second);
    double score(const Flight& flight) const;
    bool approaching(const Court& court) const;
    float landingCenter(const Court& atApproach) const;
    float paddleStep(const Court& court) const { return court.paddleSpeed * mDt; }
    int framesFor(float seconds) const;

    float mDt;
    int mDepth;
    float mTarget = 0.0f;
    bool mLaunchPlanned = false;
    // The ball the last forecast expects after each coming frame.
    std::vector<Court::Ball> mCourse;
    size_t mFramesOnCourse = 0;
    int mForecasts = 0;
};
