// End-to-end test helper: a private virtual X display (Xvfb) for one test.
// The display is started by the constructor, with the screen size given, and
// stopped by the destructor. Each test gets its own display so that tests can
// run side by side and a display mode set by one never reaches another.
#pragma once

#include <string>
#include <sys/types.h>

class VirtualDisplay {
public:
    // Starts Xvfb with one screen of width x height at 24 bits. When Xvfb
    // cannot be started, name() is empty and started() is false.
    VirtualDisplay(int width, int height);
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    bool started() const { return !mName.empty(); }
    // The value for DISPLAY, such as ":5".
    const std::string& name() const { return mName; }

private:
    std::string readDisplayNumber(int fd);

    pid_t mPid = -1;
    std::string mName;
};
