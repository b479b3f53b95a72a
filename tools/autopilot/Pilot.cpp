// Autopilot: the player's choices, made from forecasts of the ball.
#include "tools/autopilot/Pilot.h"

#include "game/FrameTime.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// How far ahead a forecast looks, in seconds of play: the way to the paddle,
// and a flight from the paddle back down. Most flights come back within a
// few seconds, but a ball can circle between solid bricks for good, so
// flights are followed long enough to tell those apart.
constexpr float kForecastSeconds = 15.0f;
constexpr float kFlightSeconds = 120.0f;
// A forecast that does not reach the paddle is followed for this part of
// its frames only, so that the next one again looks far enough ahead.
constexpr int kTrustedPartOfLongForecasts = 3;

// The places tried for each later catch, spread over those that meet the
// ball: enough to aim, few enough that looking deep stays cheap at high
// frame rates (where the paddle's steps are small and the places many).
constexpr size_t kFollowUpPlaces = 7;

// A place far off the court, where the paddle cannot meet the ball.
constexpr float kOutOfTheWay = -1.0e6f;

// How far the real ball may be from the forecast before it is made again.
constexpr float kCourseTolerance = 0.05f;

// A flight whose next descent the paddle cannot reach is worth this much
// less than one that breaks nothing.
constexpr double kUnreachablePenalty = 1000.0;
// A flight that does not come back within the forecast may never come
// back: it is worth less than any that does, but more than losing the ball
// or leaving it out of reach; among such flights, more bricks are better.
constexpr double kNoReturn = -500.0;
constexpr double kNoReturnBrick = 0.001;
constexpr double kLostBall = -std::numeric_limits<double>::infinity();

bool sameBall(const Court::Ball& a, const Court::Ball& b) {
    return glm::length(a.position - b.position) <= kCourseTolerance &&
           glm::length(a.velocity - b.velocity) <= kCourseTolerance;
}

} // namespace

Pilot::Pilot(float frameTime, int depth) : mDepth(std::max(depth, 1)) {
    setFrameTime(frameTime);
}

void Pilot::setFrameTime(float frameTime) {
    mDt = static_cast<float>(BoundedFrameTime(frameTime));
}

Pilot::Keys Pilot::decide(const Court& court) {
    if (court.ball.stuck) {
        mCourse.clear();
        if (!mLaunchPlanned) {
            planLaunch(court);
        }
        Keys keys = steer(court);
        if (!keys.left && !keys.right) {
            keys.launch = true;
            mLaunchPlanned = false;
        }
        return keys;
    }
    mLaunchPlanned = false;
    if (!onCourse(court)) {
        planCatch(court);
    }
    // While the ball still reaches below the paddle's top edge it may touch
    // the paddle again, and a moving paddle would turn it elsewhere.
    const Court::Ball& ball = court.ball;
    if (ball.position.y + 2.0f * ball.radius > court.paddle.position.y) {
        return {};
    }
    return steer(court);
}

bool Pilot::onCourse(const Court& court) {
    if (mFramesOnCourse >= mCourse.size()) {
        return false;
    }
    return sameBall(court.ball, mCourse[mFramesOnCourse++]);
}

Pilot::Keys Pilot::steer(const Court& court) const {
    const float halfStep = paddleStep(court) / 2.0f;
    const float x = court.paddle.position.x;
    Keys keys;
    keys.right = mTarget - x > halfStep;
    keys.left = x - mTarget > halfStep;
    return keys;
}

int Pilot::framesFor(float seconds) const {
    return static_cast<int>(std::ceil(seconds / mDt));
}

std::vector<float> Pilot::reachablePlaces(const Court& court, int frames) const {
    const float step = paddleStep(court);
    const float x = court.paddle.position.x;
    const float rightmost = static_cast<float>(court.width - court.paddle.width);
    std::vector<float> places{x};
    bool reachedLeft = x <= 0.0f;
    bool reachedRight = x >= rightmost;
    for (int k = 1; k <= frames && !(reachedLeft && reachedRight); ++k) {
        const float left = x - static_cast<float>(k) * step;
        const float right = x + static_cast<float>(k) * step;
        if (!reachedLeft) {
            // The game stops the paddle at the edge, so the edge itself is
            // a place too.
            places.push_back(std::max(left, 0.0f));
            reachedLeft = left <= 0.0f;
        }
        if (!reachedRight) {
            places.push_back(std::min(right, rightmost));
            reachedRight = right >= rightmost;
        }
    }
    return places;
}

// The reachable places from which the paddle can still meet the ball where
// it will come down, nearest first.
std::vector<float> Pilot::meetingPlaces(const Court& atApproach, int framesToMove) const {
    const float halfWidth = static_cast<float>(atApproach.paddle.width) / 2.0f;
    const float reach = halfWidth + atApproach.ball.radius;
    const float landing = landingCenter(atApproach);
    std::vector<float> places = reachablePlaces(atApproach, framesToMove);
    std::erase_if(places,
                  [&](float place) { return std::abs(place + halfWidth - landing) > reach; });
    return places;
}

// At most `count` of the places, evenly spread from left to right.
std::vector<float> Pilot::spread(std::vector<float> places, size_t count) {
    if (places.size() <= count) {
        return places;
    }
    std::sort(places.begin(), places.end());
    std::vector<float> kept;
    for (size_t i = 0; i < count; ++i) {
        kept.push_back(places[i * (places.size() - 1) / (count - 1)]);
    }
    return kept;
}

bool Pilot::approaching(const Court& court) const {
    const Court::Ball& ball = court.ball;
    if (ball.stuck || ball.velocity.y <= 0.0f) {
        return false;
    }
    const float reach = ball.velocity.y * mDt + 1.0f;
    return ball.position.y + 2.0f * ball.radius >= court.paddle.position.y - reach;
}

// Where the ball's centre crosses the paddle's top edge, with no paddle there.
float Pilot::landingCenter(const Court& atApproach) const {
    Rally rally(atApproach, mDt);
    rally.placePaddle(kOutOfTheWay);
    const float paddleTop = atApproach.paddle.position.y;
    while (rally.court().ball.position.y + 2.0f * rally.court().ball.radius < paddleTop &&
           rally.frames() < framesFor(kFlightSeconds)) {
        if (rally.step().outcome != Rally::Outcome::InPlay) {
            break;
        }
    }
    return rally.court().ball.center().x;
}

Pilot::Flight Pilot::fly(const Court& start, bool fromPaddle, int framesBefore) const {
    Rally rally(start, mDt);
    Flight flight;
    bool leftPaddle = !fromPaddle;
    int leftAt = 0;
    const int limit = framesFor(kFlightSeconds);
    while (rally.frames() < limit) {
        const Rally::Step step = rally.step();
        if (leftPaddle) {
            flight.bricks += step.bricksBroken;
        } else if (step.paddleHit) {
            leftPaddle = true;
            leftAt = rally.frames();
        }
        if (step.outcome == Rally::Outcome::Cleared) {
            flight.cleared = true;
            break;
        }
        if (step.outcome == Rally::Outcome::Lost) {
            flight.lost = true;
            break;
        }
        if (leftPaddle && approaching(rally.court())) {
            flight.returned = true;
            break;
        }
    }
    flight.frames = framesBefore + rally.frames();
    flight.nearestMiss = rally.nearestMiss();
    flight.framesAfterPaddle = rally.frames() - leftAt;
    flight.end = rally.court();
    if (flight.returned) {
        const Court& end = rally.court();
        const float paddleCenter =
            end.paddle.position.x + static_cast<float>(end.paddle.width) / 2.0f;
        const float gap = std::abs(end.ball.center().x - paddleCenter) -
                          static_cast<float>(end.paddle.width) / 4.0f;
        const float time = static_cast<float>(rally.frames() - leftAt) * mDt;
        flight.nextReachable = gap <= end.paddleSpeed * time;
    }
    return flight;
}

double Pilot::score(const Flight& flight) const {
    if (flight.lost) {
        return kLostBall;
    }
    const double seconds = static_cast<double>(flight.frames) * mDt;
    if (flight.cleared) {
        return 1.0e9 - seconds;
    }
    if (!flight.returned) {
        return kNoReturn + kNoReturnBrick * flight.bricks;
    }
    double value = flight.bricks > 0 ? flight.bricks / (seconds + 1.0)
                                     : -(std::max(flight.nearestMiss, 0.0f) + 1.0) / 1.0e4;
    if (!flight.nextReachable) {
        value -= kUnreachablePenalty;
    }
    return value;
}

void Pilot::planLaunch(const Court& court) {
    ++mForecasts;
    const float offset = court.ball.position.x - court.paddle.position.x;
    const float step = paddleStep(court);
    // Launch places are many more than catch places, so one catch less.
    const int launchDepth = std::max(mDepth - 1, 1);
    double best = kLostBall;
    mTarget = court.paddle.position.x;
    for (float place : reachablePlaces(court, court.width)) {
        Court trial = court;
        trial.paddle.position.x = place;
        trial.ball.position.x = place + offset;
        trial.ball.stuck = false;
        const int walk =
            static_cast<int>(std::ceil(std::abs(place - court.paddle.position.x) / step));
        const double value = score(withBestFollowUp(fly(trial, false, walk), launchDepth));
        if (value > best) {
            best = value;
            mTarget = place;
        }
    }
    mLaunchPlanned = true;
}

void Pilot::planCatch(const Court& court) {
    ++mForecasts;
    mCourse.clear();
    mFramesOnCourse = 0;
    const float halfWidth = static_cast<float>(court.paddle.width) / 2.0f;
    // Until there is something better: under the ball.
    mTarget = std::clamp(court.ball.center().x - halfWidth, 0.0f,
                         static_cast<float>(court.width - court.paddle.width));

    Rally probe(court, mDt);
    probe.placePaddle(kOutOfTheWay);
    const int limit = framesFor(kForecastSeconds);
    while (!approaching(probe.court()) && probe.frames() < limit) {
        if (probe.step().outcome != Rally::Outcome::InPlay) {
            return;
        }
        mCourse.push_back(probe.court().ball);
    }
    if (!approaching(probe.court())) {
        mCourse.resize(mCourse.size() / kTrustedPartOfLongForecasts);
        return;
    }
    Court atApproach = probe.court();
    atApproach.paddle = court.paddle;
    mTarget = bestCatch(atApproach, probe.frames() + 1, probe.frames(), mDepth).place;
}

Pilot::Choice Pilot::bestCatch(const Court& atApproach, int framesToMove, int framesBefore,
                               int depth) const {
    const float halfWidth = static_cast<float>(atApproach.paddle.width) / 2.0f;
    // When no place meets the ball: as near as the paddle gets.
    Choice best{kLostBall,
                std::clamp(landingCenter(atApproach) - halfWidth, 0.0f,
                           static_cast<float>(atApproach.width - atApproach.paddle.width))};
    for (float place : meetingPlaces(atApproach, framesToMove)) {
        Court trial = atApproach;
        trial.paddle.position.x = place;
        const double value = score(withBestFollowUp(fly(trial, true, framesBefore), depth));
        if (value > best.value) {
            best = {value, place};
        }
    }
    return best;
}

Pilot::Flight Pilot::withBestFollowUp(const Flight& first, int depth) const {
    if (depth <= 1 || !first.returned || first.cleared) {
        return first;
    }
    // The paddle starts from where this flight left it, with the frames the
    // ball was away to move.
    Flight best = first;
    best.nextReachable = false;
    double bestValue = kLostBall;
    const Court& start = first.end;
    for (float place : spread(meetingPlaces(start, first.framesAfterPaddle + 1), kFollowUpPlaces)) {
        Court trial = start;
        trial.paddle.position.x = place;
        const Flight both = joined(first, withBestFollowUp(fly(trial, true, 0), depth - 1));
        const double value = score(both);
        if (value > bestValue) {
            bestValue = value;
            best = both;
        }
    }
    return best;
}

Pilot::Flight Pilot::joined(const Flight& first, const Flight& second) {
    Flight both = second;
    both.bricks += first.bricks;
    both.frames += first.frames;
    both.nearestMiss = std::min(first.nearestMiss, second.nearestMiss);
    return both;
}
