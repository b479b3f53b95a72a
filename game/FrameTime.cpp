// Game layer: the bound on a frame's time and the ball's sub-steps.
#include "game/FrameTime.h"

#include <algorithm>
#include <cmath>

namespace {

// Far more than any speed the rules can give the ball ever needs; it keeps
// a nonsensical speed from turning into an endless frame.
constexpr double kMostSubSteps = 1000.0;

} // namespace

double BoundedFrameTime(double measured) {
    return std::clamp(measured, 0.0, kLongestFrame);
}

int BallSubSteps(float speed, float seconds, float radius) {
    const double travel = static_cast<double>(speed) * static_cast<double>(seconds);
    if (!(radius > 0.0f) || !(travel > radius)) {
        return 1;
    }
    return static_cast<int>(std::min(std::ceil(travel / radius), kMostSubSteps));
}
