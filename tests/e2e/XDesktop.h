// End-to-end test helper: looks at and acts on the windows of an X display
// the way a user (or a window manager) would. Window lookup, geometry and
// the close request use Xlib; pointer clicks and keys go through xdotool
// (XTest), so they arrive as real input events. Under a window manager the
// windows of programs sit inside the manager's frames; they are found and
// measured all the same, and closing, minimising and restoring go through
// the manager as a desktop's panel asks for them.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

struct XWindowInfo {
    unsigned long id = 0;
    std::string name; // _NET_WM_NAME, or WM_NAME when that is missing
    int x = 0, y = 0; // top-left corner in root coordinates
    int width = 0, height = 0;
};

// The widths of the frame a window manager put around a window.
struct FrameExtents {
    int left = 0, right = 0, top = 0, bottom = 0;
};

class XDesktop {
public:
    explicit XDesktop(const std::string& display);
    ~XDesktop();
    XDesktop(const XDesktop&) = delete;
    XDesktop& operator=(const XDesktop&) = delete;

    bool connected() const { return mDisplay != nullptr; }
    // Whether a window manager (one that follows the desktop conventions,
    // EWMH) manages the screen.
    bool managed();

    // The mapped (viewable) top-level windows of programs, in stacking
    // order: the windows themselves, not the frames around them.
    std::vector<XWindowInfo> topLevelWindows();
    // Waits until a mapped top-level window named `name` exists.
    std::optional<XWindowInfo> waitForWindow(const std::string& name,
                                             std::chrono::milliseconds timeout);
    // Waits until no mapped top-level window is named `name`.
    bool waitForWindowGone(const std::string& name, std::chrono::milliseconds timeout);

    // Asks the window to close as its close button does: under a window
    // manager by asking the manager to close it (which sends it
    // WM_DELETE_WINDOW), without one by sending WM_DELETE_WINDOW directly.
    void requestClose(unsigned long window);
    // Minimises (iconifies) the window, and restores it as a panel does
    // (activating it). Both need a window manager.
    void minimize(unsigned long window);
    void restore(unsigned long window);
    // The frame around the window: all 0 without a window manager.
    FrameExtents frameExtents(unsigned long window);

    // Real input through xdotool.
    // button: 1 left, 3 right.
    void click(int x, int y, int button = 1);
    void movePointer(int x, int y);
    void pressKey(const std::string& keyName);

    // Saves the whole screen as a PNG (ImageMagick's import).
    bool screenshot(const std::string& path);

private:
    std::optional<XWindowInfo> describe(unsigned long window);
    unsigned long clientOf(unsigned long window);
    void sendToRoot(const char* message, unsigned long window, long data0, long data1);
    std::string windowName(unsigned long window);
    void runTool(const std::vector<std::string>& args);

    struct _XDisplay* mDisplay = nullptr;
    std::string mDisplayName;
};
