// Robustness test helper: drives a running Klinkert on an X display as a
// player would: answers the fullscreen question, waits for the game window,
// presses the game's keys, resizes, minimises and restores the window, and
// quits with Escape. It starts no process of the program's own; whoever
// started the program waits for its exit status.
#pragma once

#include "MessageBoxDriver.h"
#include "XDesktop.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class GameDriver {
public:
    explicit GameDriver(std::string display);

    bool connected() const { return mDesktop.connected(); }
    const std::string& display() const { return mDisplay; }
    XDesktop& desktop() { return mDesktop; }

    // Waits for the "Fullscreen" box and clicks No; false when no box came.
    bool answerWindowed(std::chrono::milliseconds patience);
    // Clicks OK on every "Error" box that appears while `running` holds, for
    // at most `patience`; returns how many boxes it answered.
    int answerErrorBoxes(const std::function<bool()>& running, std::chrono::milliseconds patience);
    // Waits for the game window, "Klinkert!", and remembers it.
    std::optional<XWindowInfo> waitForGameWindow(std::chrono::milliseconds patience);

    // A short game: launches the ball, moves the paddle right, left and with
    // Shift held (which must not move it), for a little over a second.
    void playBriefly();
    // Holds `keys` (xdotool key names, pressed in order) for `duration`.
    void holdKeys(const std::vector<std::string>& keys, std::chrono::milliseconds duration);
    void quitWithEscape();

    // Changes the game window's client size (no window manager: the window
    // takes the size at once and the program sees a size change).
    void resize(int width, int height);
    // Minimising: without a window manager nobody answers an iconify
    // request, so the window is unmapped the way a window manager unmaps an
    // iconified window; restoring maps it again.
    void minimize();
    void restore();

    // The game window as it is now; nothing while it is unmapped or gone.
    std::optional<XWindowInfo> gameWindow();

private:
    // Puts the pointer over the game window and gives it the keyboard, as
    // a window manager would: the program itself takes the focus when it
    // starts, and an unmapped window loses it for good.
    void focusGameWindow();
    void xdotool(const std::vector<std::string>& args);

    std::string mDisplay;
    XDesktop mDesktop;
    MessageBoxDriver mBoxes;
    unsigned long mWindowId = 0;
};
