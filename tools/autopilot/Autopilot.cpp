// Autopilot: the run, frame by frame.
#include "tools/autopilot/Autopilot.h"

#include "game/LevelList.h"
#include "platform/api/ClockControl.h"
#include "tools/autopilot/Pilot.h"
#include "tools/autopilot/PilotGame.h"
#include "tools/common/KeyDriver.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <utility>

namespace {

// A frame time for the pilot's first forecasts on the wall clock, before
// the game has measured one.
constexpr double kAssumedFrameTime = 1.0 / 60.0;

} // namespace

// Drives the game in a loop: copy the court, let the pilot choose keys, post them, draw one frame,
// then book the result. Setup steps come first, and a failure there becomes an exit status. mRun
// counts within the current level and starts afresh with the next one, while the mTotal fields run
// through to the closing line. account does this bookkeeping and decides whether the loop may go
// on.
Autopilot::Autopilot(PilotOptions options) : mOptions(std::move(options)) {
}

// At 20 frames per second this gives 0.05 s. start sets the clock step from the same value, so
// forecasts and game move in equal steps.
double Autopilot::frameTime() const {
    return mOptions.realTime() ? kAssumedFrameTime : 1.0 / mOptions.framesPerSecond;
}

std::string Autopilot::levelName(unsigned index) const {
    std::string name = "level " + std::to_string(index + 1);
    if (index < kLevelFiles.size()) {
        name += std::string(" (") + kLevelFiles[index] + ")";
    }
    return name;
}

// Pictures go where the caller meant, so the folder is made absolute
// before the run moves into the assets folder.
bool Autopilot::prepareShots() {
    if (mOptions.shots.empty()) {
        return true;
    }
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::absolute(mOptions.shots, error);
    // Both calls share one error code, so the folder is created only from a valid absolute path;
    // one that exists already is no error.
    if (!error) {
        std::filesystem::create_directories(folder, error);
    }
    if (error) {
        std::fprintf(stderr, "autopilot: cannot make the picture folder %s: %s\n",
                     mOptions.shots.c_str(), error.message().c_str());
        return false;
    }
    mOptions.shots = folder.string();
    return true;
}

bool Autopilot::start() {
    if (!mOptions.realTime()) {
        const auto step = std::chrono::duration_cast<platform::SteadyClock::duration>(
            std::chrono::duration<double>(frameTime()));
        // Set before the game object exists, so that the game's first clock reading already
        // follows the fixed step.
        platform::useFixedClockStep(step);
    }
    // Never released, as the entry point never releases its game object.
    mGame = new PilotGame();
    return mLoop.start(*mGame);
}

int Autopilot::run() {
    if (!prepareShots() || !mLoop.enterFolder(mOptions.assets)) {
        return kNoAssets;
    }
    if (!start()) {
        return kNoOpenGL;
    }
    // The standard clock keeps real time even with a fixed step, so this measures how long the run
    // took, not the seconds played.
    const auto began = std::chrono::steady_clock::now();
    KeyDriver keys(mGame->window());
    Pilot pilot(static_cast<float>(frameTime()), mOptions.searchDepth());
    while (!mGame->isGameOver()) {
        const Court court = mGame->court();
        if (mOptions.realTime() && mGame->getDeltaTime() > 0.0) {
            pilot.setFrameTime(static_cast<float>(mGame->getDeltaTime()));
        }
        const Pilot::Keys press = pilot.decide(court);
        keys.hold(KeyDriver::kKeyA, press.left);
        keys.hold(KeyDriver::kKeyD, press.right);
        keys.hold(KeyDriver::kSpace, press.launch);
        askForShot();
        if (!mLoop.frame()) {
            break;
        }
        // court still holds the state from before the frame, which lets account see a ball go from
        // play to stuck.
        if (!account(!court.ball.stuck)) {
            reportGivingUp();
            return kGaveUp;
        }
    }
    if (!mGame->isGameOver()) {
        std::printf("autopilot: the window was closed before the game was over\n");
        return kWindowClosed;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::printf("autopilot: all %u levels cleared in %ld frames (%.1f s of play, %.1f s to "
                "play them), %d balls lost, %d forecasts\n",
                mGame->levelCount(), mTotalFrames, mTotalSeconds, seconds, mTotalBallsLost,
                pilot.forecasts());
    std::fflush(stdout);
    return kAllCleared;
}

void Autopilot::askForShot() {
    // The frame count is that of the current level: with shotEvery at 30, pictures fall on frames
    // 0, 30, 60 and so on.
    if (mOptions.shots.empty() || mRun.frames % mOptions.shotEvery != 0) {
        return;
    }
    // Zero for shotsPerLevel sets no limit.
    if (mOptions.shotsPerLevel > 0 && mRun.shots >= mOptions.shotsPerLevel) {
        return;
    }
    char name[64];
    std::snprintf(name, sizeof name, "level%u-%06ld.jpg", mRun.index + 1, mRun.frames);
    mGame->captureNextFrame((std::filesystem::path(mOptions.shots) / name).string());
    ++mRun.shots;
}

bool Autopilot::account(bool ballWasInPlay) {
    ++mRun.frames;
    ++mTotalFrames;
    mRun.seconds += mGame->getDeltaTime();
    mTotalSeconds += mGame->getDeltaTime();
    // The clearing frame is counted to the old level and reported before mRun is replaced.
    // Returning here also keeps a new level's waiting ball from counting as lost, and skips the
    // budget check.
    if (mGame->isGameOver() || mGame->level() != mRun.index) {
        reportCleared();
        mRun = LevelRun{mGame->level()};
        return true;
    }
    if (ballWasInPlay && mGame->ballStuck()) {
        ++mRun.ballsLost;
        ++mTotalBallsLost;
    }
    return mRun.frames < mOptions.budget();
}

void Autopilot::reportCleared() const {
    std::printf("autopilot: %s cleared in %ld frames (%.1f s of play), %d balls lost\n",
                levelName(mRun.index).c_str(), mRun.frames, mRun.seconds, mRun.ballsLost);
    std::fflush(stdout);
}

void Autopilot::reportGivingUp() const {
    std::printf("autopilot: giving up on %s after %ld frames (%.1f s of play), %d balls lost, "
                "%d bricks left\n",
                levelName(mRun.index).c_str(), mRun.frames, mRun.seconds, mRun.ballsLost,
                mGame->court().bricksLeft());
    std::fflush(stdout);
}
