// KrGLWindow on the SDL backend, on a private virtual display managed by a
// window manager (openbox), driven from outside as a person at a desktop
// drives it: keys typed with Shift held, the window minimised and restored
// through the window manager, the cursor over the window, and the focus
// taken by another window while the cursor is confined. Each test runs in
// its own process with a display of its own, so pointer, keyboard and focus
// belong to it alone.
#include "framework/window/KrGLWindow.h"
#include "framework/window/KrWindowManager.h"
#include "tests/e2e/VirtualDisplay.h"
#include "tests/e2e/XDesktop.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

// After the test framework: Xlib's macros (None, Bool, Status) would clash with it.
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

namespace {

using namespace std::chrono_literals;

constexpr auto kPatience = 20s;
constexpr int kWidth = 320, kHeight = 240;

class DesktopWindow : public KrGLWindow {
public:
    explicit DesktopWindow(const char* title) : KrGLWindow(title, kWidth, kHeight, "desktop") {
        glInitFunc(&DesktopWindow::Init);
        glResizeFunc(&DesktopWindow::Resize);
        glKeyboard(&DesktopWindow::Keyboard);
        glDisplayFunc(&DesktopWindow::Display);
        glUpdateFunc(&DesktopWindow::Update);
        glMouseFunc(&DesktopWindow::Mouse);
    }

    bool Init() { return true; }
    void Resize(int w, int h) { resizes.push_back({w, h}); }
    void Keyboard(bool*) {}
    void Display() {}
    void Update() {}
    void Mouse(float, float) { ++mouseReports; }

    bool hasFocus() const { return mHasFocus; }

    std::vector<std::pair<int, int>> resizes;
    int mouseReports = 0;
};

// The display of this test process, with its window manager, chosen before
// SDL's video starts (it keeps the display it started on).
const VirtualDisplay& privateDisplay() {
    static VirtualDisplay display(1024, 768, "openbox");
    if (display.started()) {
        ::setenv("DISPLAY", display.name().c_str(), 1);
    }
    return display;
}

bool xdotool(const std::string& display, const std::string& arguments) {
    return std::system(("DISPLAY=" + display + " xdotool " + arguments).c_str()) == 0;
}

class GLWindowOnDesktop : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(privateDisplay().started()) << "needs Xvfb and openbox (scripts/setup)";
        mSaved = std::cout.rdbuf(mQuiet.rdbuf());
        title = "desktop test " + std::to_string(::getpid());
        window = std::make_unique<DesktopWindow>(title.c_str());
        ASSERT_EQ(window->glStart(3, 3), 1);
        desktop = std::make_unique<XDesktop>(display());
        ASSERT_TRUE(desktop->managed());
        auto found = desktop->waitForWindow(title, kPatience);
        ASSERT_TRUE(found) << "the window did not show";
        x = *found;
        ASSERT_TRUE(pumpUntil([&] { return window->hasFocus(); })) << "a new window gets the focus";
    }

    void TearDown() override {
        if (window && !torn) {
            window->Destroy();
        }
        std::cout.rdbuf(mSaved);
    }

    static const std::string& display() { return privateDisplay().name(); }

    // Delivers the window's messages until done() holds or the time is up.
    static bool pumpUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        while (std::chrono::steady_clock::now() < deadline) {
            bool quit = false;
            KrWindowManager::ProcessEvents(&quit);
            if (done()) {
                return true;
            }
            std::this_thread::sleep_for(10ms);
        }
        return false;
    }

    // Puts the pointer at a point of the window's client area, pumping until
    // the window has reported it.
    bool pointInto(int clientX, int clientY) {
        const int reports = window->mouseReports;
        xdotool(display(),
                "mousemove " + std::to_string(x.x + clientX) + " " + std::to_string(x.y + clientY));
        return pumpUntil([&] { return window->mouseReports > reports; });
    }

    std::unique_ptr<DesktopWindow> window;
    std::unique_ptr<XDesktop> desktop;
    XWindowInfo x;
    std::string title;
    bool torn = false;

private:
    std::ostringstream mQuiet;
    std::streambuf* mSaved = nullptr;
};

TEST_F(GLWindowOnDesktop, ShiftWithAAndDSetsTheCapitalsNotTheLetters) {
    ASSERT_TRUE(xdotool(display(), "keydown shift keydown a keydown d"));
    const bool held = pumpUntil([&] { return window->getKey('A') && window->getKey('D'); });
    EXPECT_TRUE(held) << "Shift+A and Shift+D reach the table as 65 and 68";
    EXPECT_TRUE(window->getKey(16));
    EXPECT_FALSE(window->getKey('a'));
    EXPECT_FALSE(window->getKey('d'));
    ASSERT_TRUE(xdotool(display(), "keyup d keyup a keyup shift"));
    EXPECT_TRUE(pumpUntil(
        [&] { return !window->getKey('A') && !window->getKey('D') && !window->getKey(16); }));
    EXPECT_FALSE(window->getKey('a'));
    EXPECT_FALSE(window->getKey('d'));
}

TEST_F(GLWindowOnDesktop, MinimizedAndRestoredTheResizeHandlerSeesZeroThenTheSize) {
    const std::pair<int, int> size{window->GetWidth(), window->GetHeight()};
    window->resizes.clear();
    desktop->minimize(x.id);
    ASSERT_TRUE(pumpUntil([&] { return !window->resizes.empty(); })) << "no size message";
    EXPECT_EQ(window->resizes.back(), std::make_pair(0, 0));
    desktop->restore(x.id);
    ASSERT_TRUE(pumpUntil([&] { return window->resizes.size() >= 2; })) << "no size message";
    EXPECT_EQ(window->resizes, (std::vector<std::pair<int, int>>{{0, 0}, size}));
}

// The cursor's picture where the pointer is, as the X server shows it:
// hidden when every pixel of it is transparent.
bool cursorVisible() {
    Display* x = XOpenDisplay(nullptr);
    if (!x) {
        return false;
    }
    bool visible = false;
    if (XFixesCursorImage* image = XFixesGetCursorImage(x)) {
        for (int i = 0; i < image->width * image->height && !visible; ++i) {
            visible = (image->pixels[i] >> 24) != 0;
        }
        XFree(image);
    }
    XCloseDisplay(x);
    return visible;
}

TEST_F(GLWindowOnDesktop, CursorIsHiddenOverTheWindowAndShownAfterTheTeardown) {
    ASSERT_TRUE(pointInto(kWidth / 3, kHeight / 3));
    EXPECT_TRUE(pumpUntil([] { return !cursorVisible(); })) << "the cursor shows over the window";
    window->Destroy();
    torn = true;
    EXPECT_TRUE(pumpUntil(cursorVisible)) << "the cursor stays hidden after the teardown";
}

// Where the pointer is, in screen coordinates.
std::pair<int, int> pointer() {
    Display* x = XOpenDisplay(nullptr);
    std::pair<int, int> at{-1, -1};
    if (x) {
        Window root, child;
        int winX, winY;
        unsigned mask;
        XQueryPointer(x, DefaultRootWindow(x), &root, &child, &at.first, &at.second, &winX, &winY,
                      &mask);
        XCloseDisplay(x);
    }
    return at;
}

// Another program's window that the window manager gives the focus to, as
// when the user clicks it.
class OtherWindow {
public:
    OtherWindow() : mDisplay(XOpenDisplay(nullptr)) {
        mWindow =
            XCreateSimpleWindow(mDisplay, DefaultRootWindow(mDisplay), 600, 500, 200, 150, 0, 0, 0);
        XStoreName(mDisplay, mWindow, "other window");
        XMapWindow(mDisplay, mWindow);
        XFlush(mDisplay);
    }
    ~OtherWindow() {
        XDestroyWindow(mDisplay, mWindow);
        XCloseDisplay(mDisplay);
    }
    unsigned long id() const { return mWindow; }

private:
    Display* mDisplay;
    Window mWindow;
};

// The lock confines the cursor to 200 x 200 pixels around the centre of the
// window rectangle (frame included). A pointer moved far towards the
// screen's top-left corner, as a hand moves a mouse (relative motion), stops
// at the square's edge when confined, and reaches the corner when not.
TEST_F(GLWindowOnDesktop, LosingTheFocusLiftsTheCursorConfinement) {
    const FrameExtents f = desktop->frameExtents(x.id);
    const int left = x.x - f.left, right = x.x + x.width + f.right;
    const int top = x.y - f.top, bottom = x.y + x.height + f.bottom;
    const int centerX = right - (right - left) / 2, centerY = bottom - (bottom - top) / 2;
    auto towardsTheCorner = [&] {
        xdotool(display(), "mousemove_relative -- -2000 -2000");
        return pointer();
    };
    auto confined = [&] {
        const std::pair<int, int> at = towardsTheCorner();
        return std::abs(at.first - (centerX - 100)) <= 1 &&
               std::abs(at.second - (centerY - 100)) <= 1;
    };
    auto free = [&] { return towardsTheCorner() == std::make_pair(0, 0); };

    window->glLockCursor(true);
    ASSERT_TRUE(pointInto(kWidth / 2 + 10, kHeight / 2 + 10));
    EXPECT_TRUE(pumpUntil(confined)) << "the lock confines the cursor to the square";

    OtherWindow other;
    ASSERT_TRUE(desktop->waitForWindow("other window", kPatience));
    desktop->restore(other.id());
    ASSERT_TRUE(pumpUntil([&] { return !window->hasFocus(); }));
    EXPECT_TRUE(pumpUntil(free)) << "the cursor leaves the square once the focus has gone";

    desktop->restore(x.id);
    ASSERT_TRUE(pumpUntil([&] { return window->hasFocus(); }));
    EXPECT_TRUE(pumpUntil(free)) << "the focus coming back confines nothing by itself";
    ASSERT_TRUE(pointInto(kWidth / 2 + 10, kHeight / 2 + 10));
    EXPECT_TRUE(pumpUntil(confined)) << "the next mouse movement confines it again";
}

} // namespace
