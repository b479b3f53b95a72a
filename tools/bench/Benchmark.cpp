// Benchmark: the run and its table.
#include "tools/bench/Benchmark.h"

#include "framework/window/KrWindowManager.h"
#include "platform/ClockControl.h"
#include "tools/bench/BenchGame.h"

#include <GL/glew.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <vector>

namespace {

using Seconds = std::chrono::duration<double>;

// 5 new particles per frame for a second of life: 1250 asked for, the
// whole pool of 1000 alive.
constexpr auto kFrameStep = std::chrono::nanoseconds(4'000'000);
constexpr int kStarted = 1;

bool readNumber(std::string_view text, long min, long max, long& value) {
    const char* end = text.data() + text.size();
    auto [stop, failure] = std::from_chars(text.data(), end, value);
    return failure == std::errc() && stop == end && !text.empty() && value >= min && value <= max;
}

// VmHWM of /proc/self/status, in KiB; -1 when it cannot be read.
long peakResidentKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::strtol(line.c_str() + 6, nullptr, 10);
        }
    }
    return -1;
}

double percentile(std::vector<double> values, double fraction) {
    if (values.empty()) {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    const auto rank = static_cast<size_t>(std::ceil(fraction * static_cast<double>(values.size())));
    return values[std::clamp<size_t>(rank, 1, values.size()) - 1];
}

} // namespace

const char* Benchmark::usage() {
    return "usage: klinkert_bench [--assets DIR] [--frames N] [--warm-up N] [--level 1-4]\n"
           "Runs the game on the display at hand and prints the time to the first frame,\n"
           "the CPU time of display plus update per frame (median, 99th percentile) with\n"
           "a full level and a full particle trail, frames per second without vertical\n"
           "sync, and the peak resident memory. Defaults: 3000 frames after 300, level 4.\n";
}

Benchmark::Options Benchmark::parse(int argc, const char* const* argv) {
    Options options;
    for (int i = 0; i < argc; ++i) {
        const std::string_view name = argv[i];
        if (i + 1 >= argc) {
            options.error = "unknown argument or missing value: " + std::string(name);
            return options;
        }
        const std::string_view value = argv[++i];
        long number = 0;
        if (name == "--assets" && !value.empty()) {
            options.assets = value;
        } else if (name == "--frames" && readNumber(value, 1, 10'000'000, number)) {
            options.frames = number;
        } else if (name == "--warm-up" && readNumber(value, 0, 10'000'000, number)) {
            options.warmUp = number;
        } else if (name == "--level" && readNumber(value, 1, 4, number)) {
            options.level = static_cast<unsigned>(number);
        } else {
            options.error = "bad argument: " + std::string(name) + " " + std::string(value);
            return options;
        }
    }
    return options;
}

Benchmark::Benchmark(Options options, std::chrono::steady_clock::time_point entered)
    : mOptions(std::move(options)), mEntered(entered) {
}

void Benchmark::frame() {
    KrWindowManager::ProcessEvents(&mQuit);
    if (!mQuit) {
        platform::stepFixedClock();
        mGame->glDrawScene();
    }
}

// Keeps the paddle, and the stuck ball with its trail, on the move.
void Benchmark::sweepPaddle() {
    if (mGame->paddleX() >= mGame->paddleRoom()) {
        mGoingRight = false;
    } else if (mGame->paddleX() <= 0.0f) {
        mGoingRight = true;
    }
    mKeys->hold(KeyDriver::kKeyD, mGoingRight);
    mKeys->hold(KeyDriver::kKeyA, !mGoingRight);
}

int Benchmark::run() {
    std::error_code error;
    if (!mOptions.assets.empty()) {
        std::filesystem::current_path(mOptions.assets, error);
        if (error) {
            std::fprintf(stderr, "bench: cannot run in %s: %s\n", mOptions.assets.c_str(),
                         error.message().c_str());
            return 66;
        }
    }
    platform::useFixedClockStep(kFrameStep);
    // Never released, as the entry point never releases its game object.
    mGame = new BenchGame();
    mGame->SetFullscreen(false);
    const int started = mGame->glStart(3, 3);
    if (started != kStarted) {
        std::fprintf(stderr, "bench: OpenGL did not start (glStart gave %d)\n", started);
        return 1;
    }
    for (unsigned level = 1; level < mOptions.level; ++level) {
        mGame->NextLevel();
    }
    mKeys.emplace(*mGame->GetHWND());
    frame();
    const double firstFrame = Seconds(std::chrono::steady_clock::now() - mEntered).count();
    for (long i = 0; i < mOptions.warmUp && !mQuit; ++i) {
        sweepPaddle();
        frame();
    }
    mGame->clearTimes();
    const auto began = std::chrono::steady_clock::now();
    for (long i = 0; i < mOptions.frames && !mQuit; ++i) {
        sweepPaddle();
        frame();
    }
    const double seconds = Seconds(std::chrono::steady_clock::now() - began).count();
    if (mQuit) {
        std::fprintf(stderr, "bench: the window was closed during the run\n");
        return 1;
    }
    printTable(firstFrame, seconds);
    return 0;
}

void Benchmark::printTable(double firstFrame, double seconds) const {
    const std::vector<double>& times = mGame->frameTimes();
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    std::printf("Klinkert benchmark: %s, %d x %d, level %u with %d bricks standing, trail of %d "
                "of %d particles, %zu frames\n\n",
                renderer ? renderer : "unknown renderer", mGame->GetWidth(), mGame->GetHeight(),
                mOptions.level, mGame->bricksStanding(), mGame->particlesAlive(),
                mGame->particlePool(), times.size());
    std::printf("| %-40s | %12s |\n", "measure", "value");
    std::printf("|%s|%s|\n", std::string(42, '-').c_str(), std::string(14, '-').c_str());
    auto row = [](const char* name, double value, const char* unit) {
        std::printf("| %-40s | %8.2f %-3s |\n", name, value, unit);
    };
    row("start to first frame", firstFrame * 1e3, "ms");
    row("display + update, median (CPU)", percentile(times, 0.5) * 1e3, "ms");
    row("display + update, 99th percentile (CPU)", percentile(times, 0.99) * 1e3, "ms");
    row("whole frame, mean (wall)", seconds / static_cast<double>(times.size()) * 1e3, "ms");
    row("frames per second (no vertical sync)", static_cast<double>(times.size()) / seconds, "");
    row("peak resident memory", static_cast<double>(peakResidentKiB()) / 1024.0, "MiB");
    std::fflush(stdout);
}
