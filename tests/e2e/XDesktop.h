// End-to-end test helper: looks at and acts on the windows of an X display
// the way a user (or a window manager) would. Window lookup, geometry and
// the close request use Xlib; pointer clicks and keys go through xdotool
// (XTest), so they arrive as real input events.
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

class XDesktop {
public:
    explicit XDesktop(const std::string& display);
    ~XDesktop();
    XDesktop(const XDesktop&) = delete;
    XDesktop& operator=(const XDesktop&) = delete;

    bool connected() const { return mDisplay != nullptr; }

    // The mapped (viewable) top-level windows, in stacking order.
    std::vector<XWindowInfo> topLevelWindows();
    // Waits until a mapped top-level window named `name` exists.
    std::optional<XWindowInfo> waitForWindow(const std::string& name,
                                             std::chrono::milliseconds timeout);
    // Waits until no mapped top-level window is named `name`.
    bool waitForWindowGone(const std::string& name, std::chrono::milliseconds timeout);

    // Sends the WM_DELETE_WINDOW client message, as a window manager does
    // when the user presses the window's close button.
    void requestClose(unsigned long window);

    // Real input through xdotool.
    void click(int x, int y);
    void movePointer(int x, int y);
    void pressKey(const std::string& keyName);

    // Saves the whole screen as a PNG (ImageMagick's import).
    bool screenshot(const std::string& path);

private:
    std::optional<XWindowInfo> describe(unsigned long window);
    std::string windowName(unsigned long window);
    void runTool(const std::vector<std::string>& args);

    struct _XDisplay* mDisplay = nullptr;
    std::string mDisplayName;
};
