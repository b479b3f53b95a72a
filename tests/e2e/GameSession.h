// End-to-end test helper: the program started as a user starts it, on a
// private virtual display of its own, with its working folder in the source
// tree's assets/. Bundles the display, the desktop actions, the message-box
// driver and the program's process, and offers the steps most tests share.
#pragma once

#include "MessageBoxDriver.h"
#include "ProgramProcess.h"
#include "VirtualDisplay.h"
#include "XDesktop.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>

class GameSession {
public:
    static constexpr auto kPatience = std::chrono::seconds(30);

    // The program the tests start: the build's game, or the one that the
    // environment variable KLINKERT_TEST_PROGRAM names (scripts/windows
    // names a launcher that starts the Windows build under Wine).
    static std::string gameProgram();

    // Starts the display at width x height and the program on it.
    GameSession(int width, int height);
    // The same with another program (an installed launcher, say), started
    // in workingDir.
    GameSession(int width, int height, const std::string& program, const std::string& workingDir);

    bool ready() const;
    VirtualDisplay& display() { return *mDisplay; }
    XDesktop& desktop() { return *mDesktop; }
    MessageBoxDriver& boxes() { return *mBoxes; }
    ProgramProcess& program() { return *mProgram; }

    // Waits for the box captioned `caption` and clicks its button at
    // `index` (0 is the leftmost: Yes on a Yes/No box, OK on an OK box).
    bool answerBox(const std::string& caption, size_t index);
    // Waits for the game's window, "Klinkert!", and for its first frame;
    // the window as it stands then (a window manager may have moved and
    // sized it after it first showed).
    std::optional<XWindowInfo> waitForGameWindow();
    // Waits until a frame has reached the screen: the window's centre is no
    // longer the black of a fresh window (the background picture or the
    // clear colour shows there).
    bool waitForFrame(const XWindowInfo& window);
    // Moves the pointer onto the window (the focus follows the pointer on a
    // desktop without window manager) and presses a key there.
    void pressKeyIn(const XWindowInfo& window, const std::string& keyName);
    // Saves a screenshot under the build tree's tests/e2e/screenshots/ and
    // returns its path.
    std::string screenshot(const std::string& name);

private:
    std::unique_ptr<VirtualDisplay> mDisplay;
    std::unique_ptr<XDesktop> mDesktop;
    std::unique_ptr<MessageBoxDriver> mBoxes;
    std::unique_ptr<ProgramProcess> mProgram;
};
