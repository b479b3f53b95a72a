#include "SoakRun.h"

#include "ScreenImage.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr auto kSampleInterval = 5s;
constexpr auto kOneMinute = 60s;
constexpr auto kSettledInterval = 60s;
constexpr auto kSettle = 2s;
constexpr int kSettledReadings = 20;
constexpr auto kBetweenReadings = 100ms;
constexpr int kGameWidth = 1024, kGameHeight = 768;

// Key chords, each as likely as the others: the moves, the launch, Shift
// with the letters (which must not move the paddle), both letters at once.
const std::vector<std::vector<std::string>> kChords = {
    {"a"}, {"d"}, {"space"}, {"shift"}, {"shift", "a"}, {"shift", "d"}, {"a", "d"}, {"d", "space"},
};

// Sizes stay on the 1280 x 1024 screen; the game's own 1024 x 768 is
// among them now and then.
constexpr int kMinWidth = 200, kMaxWidth = 1200;
constexpr int kMinHeight = 150, kMaxHeight = 950;

} // namespace

SoakRun::SoakRun(GameDriver& driver, pid_t program, unsigned seed)
    : mDriver(driver), mProgram(program), mRandom(seed) {
}

long SoakRun::ResidentMemory(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            long kib = 0;
            status >> kib;
            return kib;
        }
        status.ignore(1 << 16, '\n');
    }
    return 0;
}

SoakRun::Figures SoakRun::Run(std::chrono::seconds duration) {
    const Clock::time_point start = Clock::now();
    mNextSample = start;
    mNextSettled = start + kOneMinute;
    while (Clock::now() - start < duration) {
        if (ResidentMemory(mProgram) == 0) {
            mFigures.programGone = true;
            break;
        }
        if (Clock::now() >= mNextSettled) {
            mNextSettled += kSettledInterval;
            mFigures.settledMemory.push_back(SettledMemory());
        }
        SampleMemory(Clock::now() - start);
        Observe();
        RandomAction();
    }
    mFigures.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    mFigures.settledMemory.push_back(SettledMemory());
    mFigures.memoryAtOneMinute = mFigures.settledMemory.front();
    mFigures.memoryAtEnd = mFigures.settledMemory.back();
    mFigures.resets = mBall.Resets();
    return mFigures;
}

void SoakRun::SampleMemory(Clock::duration elapsed) {
    if (Clock::now() < mNextSample) {
        return;
    }
    mNextSample += kSampleInterval;
    const long kib = ResidentMemory(mProgram);
    mFigures.memoryPeak = std::max(mFigures.memoryPeak, kib);
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(elapsed).count();
    std::cout << "  " << seconds << " s: " << kib << " KiB resident, " << mFigures.resizes
              << " resizes, " << mBall.Resets() << " resets seen" << std::endl;
}

// The window's buffers take memory by its size, so the figures that are
// compared are all taken at the game's own size, once the program has
// settled into it. The GL driver takes and frees buffers within every
// frame, so one reading may fall anywhere in a range of some megabytes; the
// highest of readings over two seconds is steadier. 0 when the program is
// gone.
long SoakRun::SettledMemory() {
    mDriver.resize(kGameWidth, kGameHeight);
    ++mFigures.resizes;
    mResizedSinceObserved = true;
    std::this_thread::sleep_for(kSettle);
    long highest = 0;
    for (int i = 0; i < kSettledReadings; ++i) {
        const long kib = ResidentMemory(mProgram);
        if (kib == 0) {
            return 0;
        }
        highest = std::max(highest, kib);
        std::this_thread::sleep_for(kBetweenReadings);
    }
    return highest;
}

void SoakRun::Observe() {
    auto window = mDriver.gameWindow();
    if (!window) {
        return;
    }
    const ScreenImage image = ScreenImage::capture(mDriver.display(), std::to_string(window->id));
    if (image.width() == 0) {
        return;
    }
    mBall.Record(BallWatch::Observe(image), mResizedSinceObserved);
    mResizedSinceObserved = false;
}

void SoakRun::RandomAction() {
    const int roll = std::uniform_int_distribution<int>(0, 99)(mRandom);
    if (roll < 85) {
        PressRandomKeys();
    } else if (roll < 96) {
        ResizeRandomly();
    } else {
        MinimizeAndRestore();
    }
}

void SoakRun::PressRandomKeys() {
    const auto& chord =
        kChords[std::uniform_int_distribution<size_t>(0, kChords.size() - 1)(mRandom)];
    const int ms = std::uniform_int_distribution<int>(50, 700)(mRandom);
    mDriver.holdKeys(chord, std::chrono::milliseconds(ms));
    ++mFigures.keyPresses;
}

void SoakRun::ResizeRandomly() {
    int width = std::uniform_int_distribution<int>(kMinWidth, kMaxWidth)(mRandom);
    int height = std::uniform_int_distribution<int>(kMinHeight, kMaxHeight)(mRandom);
    if (std::uniform_int_distribution<int>(0, 4)(mRandom) == 0) {
        width = kGameWidth;
        height = kGameHeight;
    }
    mDriver.resize(width, height);
    ++mFigures.resizes;
    mResizedSinceObserved = true;
    // Let the program take the new size before the next look at it.
    std::this_thread::sleep_for(200ms);
}

void SoakRun::MinimizeAndRestore() {
    mDriver.minimize();
    std::this_thread::sleep_for(
        std::chrono::milliseconds(std::uniform_int_distribution<int>(200, 1500)(mRandom)));
    mDriver.restore();
    ++mFigures.minimizes;
    mResizedSinceObserved = true;
    std::this_thread::sleep_for(200ms);
}
