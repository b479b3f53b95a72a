// Benchmark: the real game with stopwatches on its display and update
// handlers. The game's own handlers run unchanged; the wrappers only read
// the calling thread's CPU clock around them.
#pragma once

#include "game/KlinkertGL.h"

#include <vector>

class BenchGame : public KlinkertGL {
public:
    BenchGame();

    // Seconds of CPU time of this thread spent in display plus update,
    // one entry per frame since the last clearTimes().
    const std::vector<double>& frameTimes() const { return mFrameTimes; }
    void clearTimes() { mFrameTimes.clear(); }

    float paddleX() const;
    float paddleRoom() const; // the paddle's rightmost left edge
    int bricksStanding() const;
    int particlesAlive() const;
    int particlePool() const;

private:
    void TimedDisplay();
    void TimedUpdate();

    double mDisplayTime = 0.0;
    std::vector<double> mFrameTimes;
};
