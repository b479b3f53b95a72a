// Autopilot: a run of the real game with the pilot at the keys. Runs the
// entry point's sequence in process (GameLoop: windowed instead of asking,
// OpenGL 3.3, then the event pump and a frame in turn until the game is
// over or the window is gone), with the pilot's key presses posted before
// each pump. With a fixed frame rate the platform's clock moves by
// exactly one frame time per frame (platform/api/ClockControl.h), so the game
// runs as fast as it can be drawn and plays the same way every time.
//
// It prints one line per level on standard output (frames, seconds of play
// and balls lost) and one at the end, and gives up on a level that takes
// more frames than the budget.
#pragma once

#include "tools/autopilot/PilotOptions.h"
#include "tools/common/GameLoop.h"

#include <string>

class PilotGame;

class Autopilot {
public:
    // Exit statuses. 1 is the game's own after a normal end.
    static constexpr int kAllCleared = 1;
    static constexpr int kGaveUp = 2;
    static constexpr int kWindowClosed = 3;
    static constexpr int kBadArguments = 64;
    static constexpr int kNoAssets = 66;
    static constexpr int kNoOpenGL = -1;

    explicit Autopilot(PilotOptions options);

    int run();

private:
    struct LevelRun {
        unsigned index = 0;
        long frames = 0;
        double seconds = 0.0; // of play, as the game measured its frames
        int ballsLost = 0;
        int shots = 0;
    };

    bool prepareShots();
    bool start();
    void askForShot();
    // After each frame: a cleared level, a lost ball, the budget. False
    // when the budget of the level is spent.
    bool account(bool ballWasInPlay);
    void reportCleared() const;
    void reportGivingUp() const;
    std::string levelName(unsigned index) const;
    // The frame time the pilot forecasts with: the fixed step, or a guess
    // on the wall clock until the game has measured a frame.
    double frameTime() const;

    PilotOptions mOptions;
    GameLoop mLoop{"autopilot"};
    PilotGame* mGame = nullptr;
    LevelRun mRun;
    long mTotalFrames = 0;
    double mTotalSeconds = 0.0;
    int mTotalBallsLost = 0;
};
