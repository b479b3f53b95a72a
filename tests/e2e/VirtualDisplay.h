// End-to-end test helper: a private virtual X display (Xvfb) for one test,
// with a window manager on it when asked. The display is started by the
// constructor, with the screen size given, and stopped by the destructor.
// Each test gets its own display so that tests can run side by side and a
// display mode set by one never reaches another.
//
// Without a window manager windows have no frame, the keyboard focus follows
// the pointer and nothing can be minimised. The window manager named by the
// environment variable KLINKERT_TEST_WINDOW_MANAGER (a program such as
// openbox), when it is set, runs on every display that does not choose for
// itself; scripts/test runs the end-to-end tests once more that way.
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

class VirtualDisplay {
public:
    // The window manager the environment asks for, or "" for none.
    static std::string windowManagerFromEnvironment();

    // Starts Xvfb with one screen of width x height at 24 bits and, when
    // `windowManager` names one, that window manager, waiting until it
    // manages the screen. When either cannot be started, name() is empty and
    // started() is false. `serverArguments` go to Xvfb as well.
    VirtualDisplay(int width, int height,
                   const std::string& windowManager = windowManagerFromEnvironment(),
                   const std::vector<std::string>& serverArguments = {});
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    bool started() const { return !mName.empty(); }
    // The value for DISPLAY, such as ":5".
    const std::string& name() const { return mName; }
    bool managed() const { return mWindowManagerPid > 0; }

    // Ends the X server now, as a desktop session ends: every program on the
    // display loses its connection.
    void endServer();

private:
    std::string readDisplayNumber(int fd);
    bool startWindowManager(const std::string& program);
    bool windowManagerReady();

    pid_t mPid = -1;
    pid_t mWindowManagerPid = -1;
    std::string mName;
};
