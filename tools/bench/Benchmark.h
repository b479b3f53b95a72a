// Benchmark: how fast the game starts and draws on the display at hand.
// Measures, on the real game in process:
// - the time from entering main to the first presented frame (the game
//   object made, OpenGL started, assets loaded, one frame drawn and swapped);
// - the CPU time of this thread in the display and update handlers per
//   frame, median and 99th percentile, over a run with every brick of a level
//   standing and the whole particle trail alive (the ball stays on the
//   paddle, which sweeps from edge to edge; the clock steps 1/250 s per
//   frame, so the 1000 particles of one second's trail are all alive);
// - the wall time of whole frames (event pump, handlers, buffer swap, and
//   the renderer's work) as frames per second, with vertical sync off for
//   Mesa (vblank_mode=0, unless the caller set it);
// - the peak resident memory of the process.
// It prints them as a table on standard output. It is a measurement, not a
// test: nothing here passes or fails on a number.
#pragma once

#include "tools/autopilot/KeyDriver.h"

#include <chrono>
#include <optional>
#include <string>

class BenchGame;

class Benchmark {
public:
    struct Options {
        std::string assets; // folder to run in; empty: the working folder
        long frames = 3000; // frames measured
        long warmUp = 300;  // frames before measuring (fills the trail)
        unsigned level = 4; // the level whose bricks stand, 1 to 4
        std::string error;
    };

    static Options parse(int argc, const char* const* argv);
    static const char* usage();

    Benchmark(Options options, std::chrono::steady_clock::time_point entered);

    // 0 after printing the table; non-zero after a message on standard error.
    int run();

private:
    void frame();
    void sweepPaddle();
    void printTable(double firstFrame, double seconds) const;

    Options mOptions;
    std::chrono::steady_clock::time_point mEntered;
    BenchGame* mGame = nullptr;
    std::optional<KeyDriver> mKeys;
    bool mQuit = false;
    bool mGoingRight = true;
};
