// Benchmark: one measured run and its figures.
#include "tools/bench/Benchmark.h"

#include "platform/api/ClockControl.h"
#include "tools/bench/BenchGame.h"

#include <GL/glew.h>

#include <pthread.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string_view>
#include <thread>
#include <vector>

// Reads the benchmark's options and carries out one measured run. Every stretch of play is the
// same loop, which moves the paddle by key presses and then runs one frame; CPU clocks and the
// wall clock are read around it, and the differences go into a Stretch that the print methods turn
// into figures. start() has to succeed first, since it creates the game and the key driver that
// the loop uses. The run begins on a fixed clock step for the load figures and changes to the real
// clock for windowed and hidden play, so the order of the steps in run() matters.
extern char** environ;

namespace {

using Seconds = std::chrono::duration<double>;

// 5 new particles per frame for a second of life: 1250 asked for, the
// whole pool of 1000 alive.
constexpr auto kFrameStep = std::chrono::nanoseconds(4'000'000);
// Frames go on this long after the window was hidden or shown before
// anything is measured, so the desktop's change has reached the program.
constexpr double kSettleSeconds = 0.5;
// One failed try at mapping the window does not end the run: the watcher in playHidden() tries
// this often before it exits the process with 1.
constexpr int kMapAttempts = 3;

// Takes the whole text or nothing: "12x" fails because parsing stops before the end, and "+5" or "
// 5" because from_chars accepts neither sign nor blank there. value may already hold the parsed
// number when the range check returns false.
bool readNumber(std::string_view text, long min, long max, long& value) {
    const char* end = text.data() + text.size();
    auto [stop, failure] = std::from_chars(text.data(), end, value);
    return failure == std::errc() && stop == end && !text.empty() && value >= min && value <= max;
}

// Sleeps and deadlines are given in whole nanoseconds; 0.5 becomes 500,000,000, and any fraction
// of a nanosecond is cut off.
std::chrono::nanoseconds span(double seconds) {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Seconds(seconds));
}

// strtod needs a terminated string, which a string_view does not promise, hence the copy. The two
// comparisons also turn away "nan", which fails both, and "inf", which exceeds the hour allowed.
bool readSeconds(std::string_view text, double& value) {
    const std::string copy(text);
    char* stop = nullptr;
    value = std::strtod(copy.c_str(), &stop);
    return !copy.empty() && *stop == '\0' && value > 0.0 && value <= 3600.0;
}

// The clock id decides whose CPU time is read: the process's, the calling thread's, or that of
// another thread. A single reading means little; callers subtract two.
double cpuSeconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Minor and major page faults of the process so far.
long pageFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt + usage.ru_majflt;
}

// VmHWM of /proc/self/status, in KiB; -1 when it cannot be read.
long peakResidentKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        // rfind with position 0 tests only the start of the line. The number follows the six
        // characters of "VmHWM:"; strtol skips the blanks before it and stops at the unit.
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::strtol(line.c_str() + 6, nullptr, 10);
        }
    }
    return -1;
}

// Nearest rank, so the result is a measured value and never an average of two. With 1000 values
// and 0.5 the rank is 500, index 499; with 5 values ceil(2.5) gives rank 3, the middle one. The
// clamp keeps a fraction of 0 from reaching below the first value. The vector is passed by value
// because it is sorted here.
double percentile(std::vector<double> values, double fraction) {
    if (values.empty()) {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    const auto rank = static_cast<size_t>(std::ceil(fraction * static_cast<double>(values.size())));
    return values[std::clamp<size_t>(rank, 1, values.size()) - 1];
}

void figure(const char* name, double value) {
    std::printf("bench %s %.6f\n", name, value);
}

// Runs a program (no shell) and waits for it; whether it ended with status 0.
bool runProgram(std::vector<std::string> arguments) {
    // posix_spawnp wants mutable char pointers ending in a null pointer. They point into the
    // strings of arguments, which this function owns until the child has ended.
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        return false;
    }
    int status = 0;
    return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

// main() prints this for --help and after a parse error. The defaults quoted here repeat the
// initialisers in Options and the limits in parse(), so they change together.
const char* Benchmark::usage() {
    return "usage: klinkert_bench [--assets DIR] [--runs N] [--frames N] [--warm-up N]\n"
           "                      [--level 1-4] [--seconds S] [--bricks]\n"
           "Runs the game N times (default 5), each in a process of its own, on the display\n"
           "at hand, and prints the minimum, median and maximum over the runs of: the time\n"
           "to the first frame; CPU per frame of the process and of its main thread, and of\n"
           "the display and update handlers, with a full level and a full particle trail\n"
           "(--frames, default 1000, after --warm-up, default 300, with a fixed clock step\n"
           "and no pacing); frames per second and CPU as a share of one core in real-time\n"
           "windowed play for S seconds (default 5); CPU and frames drawn while the window\n"
           "is unmapped (xdotool) for S seconds more, then mapped again; the peak resident\n"
           "memory. Defaults: level 4.\n"
           "--bricks adds a table of the load run's CPU, frame rate, start time and peak\n"
           "memory for the level and for generated walls of 10 x 15, 50 x 50 and\n"
           "100 x 100 bricks (written into a private copy of the assets).\n";
}

// Expects argv without the program's name. Flags are handled before the check for a following
// value, since they take none. The first mistake fills options.error and ends the parsing.
Benchmark::Options Benchmark::parse(int argc, const char* const* argv) {
    Options options;
    for (int i = 0; i < argc; ++i) {
        const std::string_view name = argv[i];
        if (name == "--one-run") { // how BenchRuns starts each run
            options.oneRun = true;
            continue;
        }
        if (name == "--load-only") { // how BenchRuns starts the bricks table's runs
            options.loadOnly = true;
            continue;
        }
        if (name == "--bricks") {
            options.bricks = true;
            continue;
        }
        if (i + 1 >= argc) {
            options.error = "unknown argument or missing value: " + std::string(name);
            return options;
        }
        const std::string_view value = argv[++i];
        // A value that fails its check falls through to the last branch: "--level 5" is reported
        // as "bad argument: --level 5". The --seconds branch is empty because readSeconds writes
        // straight into the option.
        long number = 0;
        if (name == "--assets" && !value.empty()) {
            options.assets = value;
        } else if (name == "--runs" && readNumber(value, 1, 1000, number)) {
            options.runs = number;
        } else if (name == "--frames" && readNumber(value, 1, 10'000'000, number)) {
            options.frames = number;
        } else if (name == "--warm-up" && readNumber(value, 0, 10'000'000, number)) {
            options.warmUp = number;
        } else if (name == "--level" && readNumber(value, 1, 4, number)) {
            options.level = static_cast<unsigned>(number);
        } else if (name == "--seconds" && readSeconds(value, options.seconds)) {
        } else if (name == "--started" && readNumber(value, 0, INT64_MAX, number)) {
            options.started = number;
        } else {
            options.error = "bad argument: " + std::string(name) + " " + std::string(value);
            return options;
        }
    }
    return options;
}

Benchmark::Benchmark(Options options, std::chrono::steady_clock::time_point entered)
    : mOptions(std::move(options)), mEntered(entered) {
    // The start time comes from another process. That works because the steady clock on Linux
    // counts from the same origin in all processes until the next boot.
    if (mOptions.started > 0) {
        mEntered =
            std::chrono::steady_clock::time_point(std::chrono::nanoseconds(mOptions.started));
    }
}

// Keeps the paddle, and the stuck ball with its trail, on the move.
void Benchmark::sweepPaddle() {
    // The direction changes only at an edge and is kept in between, so each call holds one of the
    // two keys and lets go of the other.
    if (mGame->paddleX() >= mGame->paddleRoom()) {
        mGoingRight = false;
    } else if (mGame->paddleX() <= 0.0f) {
        mGoingRight = true;
    }
    mKeys->hold(KeyDriver::kKeyD, mGoingRight);
    mKeys->hold(KeyDriver::kKeyA, !mGoingRight);
}

Benchmark::Stretch Benchmark::playFrames(long frames) {
    return playWhile([frames](long played) { return played < frames; });
}

Benchmark::Stretch Benchmark::playFor(double seconds) {
    // The deadline is fixed once and checked between frames, so the last frame may end a little
    // after it.
    const auto end = std::chrono::steady_clock::now() + span(seconds);
    return playWhile([end](long) { return std::chrono::steady_clock::now() < end; });
}

// The condition is asked before each frame with the number already played: for playFrames(3) it
// holds at 0, 1 and 2 and fails at 3. A closed window ends the stretch early, so frames can be
// lower than asked for, even 0.
Benchmark::Stretch Benchmark::playWhile(const std::function<bool(long)>& more) {
    Stretch stretch;
    const double process = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
    const double thread = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    const long faults = pageFaults();
    const auto began = std::chrono::steady_clock::now();
    for (; more(stretch.frames) && !mLoop.windowGone(); ++stretch.frames) {
        sweepPaddle();
        mLoop.frame();
    }
    stretch.seconds = Seconds(std::chrono::steady_clock::now() - began).count();
    stretch.faults = pageFaults() - faults;
    stretch.processCpu = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - process;
    stretch.threadCpu = cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - thread;
    return stretch;
}

// Unmaps or maps this process's windows as the desktop would (xdotool, as
// a separate program, waiting until the change is done).
bool Benchmark::setShown(bool shown) const {
    return runProgram({"xdotool", "search", "--pid", std::to_string(getpid()), "--name", ".",
                       shown ? "windowmap" : "windowunmap", "--sync", "%@"});
}

// While the window is unmapped its swap rests until the desktop has news,
// so the loop stands inside a frame. A second thread therefore measures the
// stretch (after the settling time) and then maps the window again, which
// wakes the loop; frames counts the loop's passes meanwhile.
Benchmark::Stretch Benchmark::playHidden(double seconds) {
    Stretch stretch;
    // Both threads use these two, hence atomics. stretch needs no such care: the watcher alone
    // writes it, and it is read after the join.
    std::atomic<long> frames{0};
    std::atomic<bool> shownAgain{false};
    clockid_t mainThread{};
    // CLOCK_THREAD_CPUTIME_ID would give the watcher its own CPU time, so the main thread's clock
    // is looked up here, while still on that thread.
    pthread_getcpuclockid(pthread_self(), &mainThread);
    std::thread watcher([&] {
        std::this_thread::sleep_for(span(kSettleSeconds));
        // Passes made during the settling time are subtracted, so the count covers the measured
        // stretch alone.
        const long frames0 = frames;
        const double process = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
        const double thread = cpuSeconds(mainThread);
        const auto began = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(span(seconds));
        // All readings are taken before the window is mapped again; otherwise xdotool's wait and
        // the woken loop would count as hidden time.
        stretch.frames = frames - frames0;
        stretch.seconds = Seconds(std::chrono::steady_clock::now() - began).count();
        stretch.processCpu = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - process;
        stretch.threadCpu = cpuSeconds(mainThread) - thread;
        for (int attempt = 0; attempt < kMapAttempts && !shownAgain; ++attempt) {
            shownAgain = setShown(true);
        }
        if (!shownAgain) { // nothing else would wake the loop
            std::fprintf(stderr, "bench: could not map the window again\n");
            std::_Exit(1);
        }
    });
    for (; !shownAgain && !mLoop.windowGone(); ++frames) {
        sweepPaddle();
        mLoop.frame();
    }
    // The watcher refers to this function's locals, so it must have ended before they go; the join
    // also makes its figures visible here.
    watcher.join();
    return stretch;
}

bool Benchmark::start() {
    // The folder comes first, so that the game is created and started inside the assets folder.
    // enterFolder() and the loop's start() print their own messages on failure.
    if (!mLoop.enterFolder(mOptions.assets)) {
        return false;
    }
    platform::useFixedClockStep(kFrameStep);
    // Never released, as the entry point never releases its game object.
    mGame = new BenchGame();
    if (!mLoop.start(*mGame)) {
        return false;
    }
    // Counting starts at level 1, so level 4 takes three calls and level 1 none.
    for (unsigned level = 1; level < mOptions.level; ++level) {
        mGame->NextLevel();
    }
    // The key driver is built from the game's window handle, so it waits until the loop has
    // started the game.
    mKeys.emplace(*mGame->GetHWND());
    return true;
}

int Benchmark::run() {
    if (!start()) {
        return 1;
    }
    mLoop.frame();
    figure("first_frame_ms", Seconds(std::chrono::steady_clock::now() - mEntered).count() * 1e3);
    // The warm-up's own figures are dropped, and clearing the handler times afterwards keeps the
    // first frame and the warm-up out of the percentiles.
    playFrames(mOptions.warmUp);
    mGame->clearTimes();
    const Stretch load = playFrames(mOptions.frames);
    // Printed before real-time play goes on, so the bricks and particles reported are those at the
    // end of the load run.
    printInfo();
    printLoad(load);
    if (mOptions.loadOnly) {
        figure("peak_rss_mib", static_cast<double>(peakResidentKiB()) / 1024.0);
        std::fflush(stdout);
        return 0;
    }

    // From here on time is real; under the fixed step the game's pace would follow the frame count
    // instead of the wall clock.
    platform::useBackendClock();
    printPlay("play", playFor(mOptions.seconds));
    if (setShown(false)) {
        // playHidden() maps the window again itself, so the frames counted next are those of a
        // window on show.
        printHidden(playHidden(mOptions.seconds));
        figure("shown_again_frames", static_cast<double>(playFor(kSettleSeconds).frames));
    } else {
        std::fprintf(stderr, "bench: could not unmap the window (is xdotool there?)\n");
    }
    if (mLoop.windowGone()) {
        std::fprintf(stderr, "bench: the window was closed during the run\n");
        return 1;
    }
    // The peak covers the whole process so far, so it is read after the last stretch.
    figure("peak_rss_mib", static_cast<double>(peakResidentKiB()) / 1024.0);
    std::fflush(stdout);
    return 0;
}

void Benchmark::printInfo() const {
    // glGetString gives unsigned bytes, and null on an error, which %s must not receive.
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    std::printf("bench-info renderer %s\n", renderer ? renderer : "unknown renderer");
    std::printf("bench-info scene %d x %d, level %u with %d bricks standing, trail of %d of %d "
                "particles\n",
                mGame->GetWidth(), mGame->GetHeight(), mOptions.level, mGame->bricksStanding(),
                mGame->particlesAlive(), mGame->particlePool());
}

void Benchmark::printLoad(const Stretch& load) const {
    // At least 1, so a window closed before the first frame causes no division by zero. 2.5 s of
    // CPU over 1000 frames prints as 2.5 ms.
    const double frames = static_cast<double>(std::max(1L, load.frames));
    const std::vector<double>& times = mGame->frameTimes();
    figure("process_cpu_ms", load.processCpu / frames * 1e3);
    figure("thread_cpu_ms", load.threadCpu / frames * 1e3);
    figure("handlers_median_ms", percentile(times, 0.5) * 1e3);
    figure("handlers_p99_ms", percentile(times, 0.99) * 1e3);
    figure("load_fps", frames / load.seconds);
    figure("load_faults_per_frame", static_cast<double>(load.faults) / frames);
}

void Benchmark::printHidden(const Stretch& hidden) const {
    figure("hidden_frames", static_cast<double>(hidden.frames));
    // Percent of one core: 0.01 s of CPU in 5 s gives 0.2. Several busy threads can take the
    // process's share above 100.
    figure("hidden_cpu_share", hidden.processCpu / hidden.seconds * 100.0);
    figure("hidden_thread_cpu_share", hidden.threadCpu / hidden.seconds * 100.0);
}

void Benchmark::printPlay(const char* name, const Stretch& play) const {
    const double frames = static_cast<double>(std::max(1L, play.frames));
    const std::string prefix(name);
    // The rate uses the true count, so no frames gives 0; the per-frame figures below divide by at
    // least 1.
    figure((prefix + "_fps").c_str(), static_cast<double>(play.frames) / play.seconds);
    figure((prefix + "_cpu_share").c_str(), play.processCpu / play.seconds * 100.0);
    figure((prefix + "_process_cpu_ms").c_str(), play.processCpu / frames * 1e3);
    figure((prefix + "_thread_cpu_ms").c_str(), play.threadCpu / frames * 1e3);
    figure((prefix + "_faults_per_frame").c_str(), static_cast<double>(play.faults) / frames);
}
