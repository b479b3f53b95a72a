// Robustness test helper: a long random game against a running program:
// the game's keys (A, D, space, Shift) held for random moments, random
// window sizes, minimising and restoring, with the program's resident
// memory sampled every few seconds (each sample goes to standard output).
// The memory after the first minute and at the end are both taken at the
// game's own window size.
#pragma once

#include "BallWatch.h"
#include "GameDriver.h"

#include <chrono>
#include <random>
#include <sys/types.h>

class SoakRun {
public:
    // Figures of a finished run; memory in KiB.
    struct Figures {
        double seconds = 0;
        int keyPresses = 0;
        int resizes = 0;
        int minimises = 0;
        int resets = 0;
        long memoryAtOneMinute = 0;
        long memoryAtEnd = 0;
        long memoryPeak = 0;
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
    void MinimiseAndRestore();
    long SettledMemory();
    void Observe();
    void SampleMemory(std::chrono::steady_clock::duration elapsed);

    GameDriver& mDriver;
    pid_t mProgram;
    std::mt19937 mRandom;
    BallWatch mBall;
    bool mResizedSinceObserved = false;
    std::chrono::steady_clock::time_point mNextSample;
    Figures mFigures;
};
