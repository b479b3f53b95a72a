// Robustness test helper: a long random game against a running program:
// the game's keys (A, D, space, Shift) held for random moments, random
// window sizes, minimising and restoring, with the program's resident
// memory sampled every few seconds (each sample goes to standard output).
// Once a minute, from the end of the first one, and at the end, the memory
// is also taken at the game's own window size once the program has settled
// into it: those are the figures the memory is judged by.
#pragma once

#include "BallWatch.h"
#include "GameDriver.h"

#include <chrono>
#include <random>
#include <sys/types.h>
#include <vector>

class SoakRun {
public:
    // Figures of a finished run; memory in KiB.
    struct Figures {
        double seconds = 0;
        int keyPresses = 0;
        int resizes = 0;
        int minimizes = 0;
        int resets = 0;
        long memoryAtOneMinute = 0;
        long memoryAtEnd = 0;
        long memoryPeak = 0;
        // Settled at the game's size: after one minute, every minute after
        // that, and at the end (the first is memoryAtOneMinute, the last
        // memoryAtEnd); SoakMemory judges them.
        std::vector<long> settledMemory;
        bool programGone = false;
    };

    SoakRun(GameDriver& driver, pid_t program, unsigned seed);

    // Plays until `duration` has passed or the program is gone.
    Figures Run(std::chrono::seconds duration);

    // VmRSS of the process in KiB, 0 when it cannot be read.
    static long ResidentMemory(pid_t pid);

private:
    void RandomAction();
    void PressRandomKeys();
    void ResizeRandomly();
    void MinimizeAndRestore();
    long SettledMemory();
    void Observe();
    void SampleMemory(std::chrono::steady_clock::duration elapsed);

    GameDriver& mDriver;
    pid_t mProgram;
    std::mt19937 mRandom;
    BallWatch mBall;
    bool mResizedSinceObserved = false;
    std::chrono::steady_clock::time_point mNextSample;
    std::chrono::steady_clock::time_point mNextSettled;
    Figures mFigures;
};
