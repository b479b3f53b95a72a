// Autopilot: the real game, seen from the player's seat. A KlinkertGL like
// the one the entry point makes (the window of GameLoop.h), which lets the
// autopilot read where the ball, the paddle and the bricks are and take a
// picture of a frame. It changes nothing of the game: input goes
// through the window's message queue (KeyDriver), as a player's does.
#pragma once

#include "game/KlinkertGL.h"
#include "tools/autopilot/Court.h"

#include <string>

class PilotGame : public KlinkertGL {
public:
    PilotGame();

    // The court as the last update left it. Only after glStart succeeded.
    Court court() const;
    bool ballStuck() const;
    // The index of the level in play; the number of levels once the game is over.
    unsigned level() const { return mLevel; }
    unsigned levelCount() const { return static_cast<unsigned>(mLevels.size()); }
    platform::HWND window() { return *GetHWND(); }

    // The next frame's picture goes to a JPEG file at path, read back from
    // the back buffer before the swap. Failures are reported on standard
    // error and the frame is drawn all the same.
    void captureNextFrame(std::string path) { mCapturePath = std::move(path); }

private:
    // The display handler: the game's own, then the picture when one is asked for.
    void DisplayAndCapture();

    std::string mCapturePath;
};
