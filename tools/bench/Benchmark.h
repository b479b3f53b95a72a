// Benchmark: one measured run of the real game in process, on the display
// at hand. BenchRuns starts it several times and prints the spread; each run
// prints its figures as "bench NAME VALUE" lines on standard output:
// - first_frame_ms: from the start of the process (the time BenchRuns
//   passes along, else entering main) to the first presented frame;
// - the load run, with every brick of a level standing and the whole
//   particle trail alive (the ball stays on the paddle, which sweeps from
//   edge to edge; the clock steps 1/250 s a frame, so the 1000 particles of
//   one second's trail are all alive; the swap is not paced in that mode):
//   process_cpu_ms and thread_cpu_ms (CPU per frame of all threads and of
//   the main thread), handlers_median_ms and handlers_p99_ms (the main
//   thread's CPU in the display and update handlers), load_fps;
// - real-time windowed play, the frame loop as the game runs it on the
//   wall clock: play_fps, play_cpu_share (CPU of all threads as a share
//   of one core), play_process_cpu_ms and play_thread_cpu_ms;
// - the same loop while the desktop does not show the window (unmapped
//   with xdotool; its swap rests until the window is mapped again, which
//   the benchmark does after the stretch): hidden_frames (the loop's passes
//   during the stretch, 0 or 1), hidden_cpu_share and
//   hidden_thread_cpu_share (CPU of all threads and of the main thread as a
//   share of one core), all absent when the window could not be unmapped;
//   then shown_again_frames (frames drawn in the first half second after
//   mapping it again);
// - load_faults_per_frame and play_faults_per_frame: the page faults of
//   the process per frame in the load run and in real-time play (memory
//   the allocator handed back to the system and takes again, zeroed);
// - peak_rss_mib: the peak resident memory of the process.
// With --load-only a run stops after the load run (the bricks table of
// BenchRuns): the first frame, the load figures and the peak memory.
// Lines "bench-info NAME TEXT" describe the run (renderer, size, level).
// It is a measurement, not a test: nothing passes or fails on a number.
#pragma once

#include "tools/common/GameLoop.h"
#include "tools/common/KeyDriver.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>

class BenchGame;

class Benchmark {
public:
    struct Options {
        std::string assets;    // folder to run in; empty: the working folder
        long runs = 5;         // runs, each in a process of its own
        long frames = 1000;    // frames of the load run
        long warmUp = 300;     // frames before it (fills the trail)
        unsigned level = 4;    // the level whose bricks stand, 1 to 4
        double seconds = 5.0;  // of real-time play, and again of hidden play
        long long started = 0; // the process's start on the steady clock (ns); 0: entering main
        bool oneRun = false;   // measure here instead of starting runs
        bool loadOnly = false; // stop after the load run
        bool bricks = false;   // also print the bricks table (BenchRuns)
        std::string error;
    };

    static Options parse(int argc, const char* const* argv);
    static const char* usage();

    Benchmark(Options options, std::chrono::steady_clock::time_point entered);

    // 0 after printing the figures; non-zero after a message on standard error.
    int run();

private:
    struct Stretch {
        long frames = 0;
        double seconds = 0.0;
        double processCpu = 0.0;
        double threadCpu = 0.0;
        long faults = 0;
    };

    bool start();
    void sweepPaddle();
    Stretch playFrames(long frames);
    Stretch playFor(double seconds);
    // Plays frames while more(frames played so far) holds and the window
    // lives, and measures the stretch.
    Stretch playWhile(const std::function<bool(long)>& more);
    Stretch playHidden(double seconds);
    bool setShown(bool shown) const;
    void printLoad(const Stretch& load) const;
    void printPlay(const char* name, const Stretch& play) const;
    void printHidden(const Stretch& hidden) const;
    void printInfo() const;

    Options mOptions;
    std::chrono::steady_clock::time_point mEntered;
    GameLoop mLoop{"bench"};
    BenchGame* mGame = nullptr;
    std::optional<KeyDriver> mKeys;
    bool mGoingRight = true;
};
