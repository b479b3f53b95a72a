// Tools: the entry point's start and main loop for programs that run the
// real game in process (the autopilot, the benchmark). The sequence is the
// entry point's, with two differences: the fullscreen question is answered
// No without a box, and a failed start is reported on standard error
// instead of in a box, since nobody may be there to close one.
//
// Use: enterFolder (optional), start, then frame() once per pass until it
// returns false or the game is over. Everything runs on the thread that
// made the game object.
#pragma once

#include <string>

class KrGLWindow;

class GameLoop {
public:
    // The game window as the entry point makes it.
    static constexpr const char* kTitle = "Klinkert!";
    static constexpr int kWidth = 1024;
    static constexpr int kHeight = 768;
    static constexpr const char* kName = "main";

    // tool: the name that leads each of its messages ("autopilot").
    explicit GameLoop(const char* tool) : mTool(tool) {}

    // Makes folder the working folder, where the game finds its assets;
    // nothing when folder is empty. False after a message.
    bool enterFolder(const std::string& folder) const;
    // Starts the game windowed with OpenGL 3.3 and keeps it for frame().
    // False after a message when glStart did not report kStarted.
    bool start(KrGLWindow& game);
    // One pass of the main loop: every pending window message, then, unless
    // that ended the last window, one step of the platform's fixed clock
    // (when it is in use) and one frame. False once the window is gone; no
    // frame is drawn from then on.
    bool frame();
    bool windowGone() const { return mQuit; }

private:
    const char* mTool;
    KrGLWindow* mGame = nullptr;
    bool mQuit = false;
};
