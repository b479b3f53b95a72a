// Framework window layer: the OpenGL window. A derived class fills its
// handler slots with its own member operations; the window calls them on
// itself: init once when the context is ready, resize on size changes, mouse
// on mouse movement, mouse button on a press or release of the left or right
// button, and display, keyboard and update in that order on every frame. The window keeps the
// key-state table, the mouse report, the cursor lock and the frame timing.
//
// Start order: construct, fill the slots, glStart; then alternate
// KrWindowManager::ProcessEvents and glDrawScene on the same thread.
#pragma once

#include "framework/window/KrWindow.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <type_traits>

class KrGLWindow : public KrWindow {
public:
    // glStart's result when the native window could not be created (after
    // the "fail initwindow" box); the other failures are -1 to -6.
    static constexpr int kStartNoWindow = -7;
    // glStart's result when the window is ready.
    static constexpr int kStarted = 1;
    // Entries of the key-state table, indexed 0 to kKeyCount - 1.
    static constexpr int kKeyCount = 256;
    // The buttons the mouse-button handler names.
    static constexpr int kLeftButton = 0;
    static constexpr int kRightButton = 1;

    // A child OpenGL window at (x, y) of the parent's client area.
    KrGLWindow(KrWindow* parent, int x, int y, int width, int height, const char* name);
    // A top-level OpenGL window, centred on the desktop; nothing is shown yet.
    KrGLWindow(const char* title, int width, int height, const char* name);
    // Tears the window down unless Destroy already did.
    ~KrGLWindow();

    // Writes "GLBKrWindow::Destroy()" and tears the window down in place
    // (context released, cursor shown, not ready, unregistered).
    void Destroy() override;
    bool HasNextWindowEvent(bool* quit) override;
    platform::LRESULT WndProc(unsigned message, platform::WPARAM wParam,
                              platform::LPARAM lParam) override;

    // Creates the native window, the pixel format and a context of the
    // version asked for (forward-compatible when major > 2), gives the window
    // the focus, hides the cursor and runs the init handler, then the resize
    // handler once. kStarted: ready; 0: init returned false; -1 to -6: a step
    // failed after its "Error" box; kStartNoWindow: no native window.
    int glStart(int major, int minor);
    // One frame: display, buffer swap, keyboard, update. Nothing while not
    // ready.
    void glDrawScene();

    // Handler setters: each takes a member operation of the derived class and
    // stores it bound to this window, replacing what the slot held. Slots
    // left empty are skipped.
    template <class Window> void glInitFunc(bool (Window::*handler)()) {
        mInitFunc = [this, handler] { return (self<Window>()->*handler)(); };
    }
    template <class Window> void glUpdateFunc(void (Window::*handler)()) {
        mUpdateFunc = [this, handler] { (self<Window>()->*handler)(); };
    }
    template <class Window> void glDisplayFunc(void (Window::*handler)()) {
        mDisplayFunc = [this, handler] { (self<Window>()->*handler)(); };
    }
    template <class Window> void glResizeFunc(void (Window::*handler)(int, int)) {
        mResizeFunc = [this, handler](int w, int h) { (self<Window>()->*handler)(w, h); };
    }
    template <class Window> void glMouseFunc(void (Window::*handler)(float, float)) {
        mMouseFunc = [this, handler](float dx, float dy) { (self<Window>()->*handler)(dx, dy); };
    }
    // The button (kLeftButton or kRightButton), whether it went down, and
    // the client point (pixels from the client area's top-left corner).
    // Called once the window is ready, with or without the focus.
    template <class Window> void glMouseButtonFunc(void (Window::*handler)(int, bool, int, int)) {
        mMouseButtonFunc = [this, handler](int button, bool down, int x, int y) {
            (self<Window>()->*handler)(button, down, x, y);
        };
    }
    template <class Window> void glKeyboard(void (Window::*handler)(bool*)) {
        mKeyboardFunc = [this, handler](bool* keys) { (self<Window>()->*handler)(keys); };
    }

    // Seconds between the starts of the last two frames, on the platform's
    // steady clock: never negative, whatever happens to the system time.
    double getDeltaTime() const { return mDeltaTime; }
    // Whole microseconds since glStart succeeded, wrapping as a signed 32-bit
    // count (after about 35.8 minutes).
    double getElapsedTime() const;
    // Entry index of the key table; false outside 0..255.
    bool getKey(int index) const;

    // Shows or hides the cursor through the platform's display counter.
    void glShowCursor(bool show);
    // Requests the cursor lock; the next mouse movement with the focus
    // confines the cursor to 200 by 200 pixels around the window centre.
    void glLockCursor(bool lock);
    // Confines the cursor to the square around the centre when the lock is
    // requested and lock is true; otherwise lifts any confinement.
    void setCursorLocked(bool lock);

protected:
    using Clock = platform::SteadyClock;

    std::function<bool()> mInitFunc;
    std::function<void()> mUpdateFunc;
    std::function<void()> mDisplayFunc;
    std::function<void(int, int)> mResizeFunc;
    std::function<void(float, float)> mMouseFunc;
    std::function<void(int, bool, int, int)> mMouseButtonFunc;
    std::function<void(bool*)> mKeyboardFunc;

    bool mReady = false;
    bool mHasFocus = false;
    bool mCursorLocked = false;

    std::int32_t mPrevMouseX = 0;
    std::int32_t mPrevMouseY = 0;
    std::int32_t mMouseX = 0;
    std::int32_t mMouseY = 0;

    Clock::time_point mStartTime{};
    double mDeltaTime = 0.0;
    Clock::time_point mLastFrameTime{};

    std::array<bool, kKeyCount> mKeys{};
    // Per virtual key, the entry of mKeys that its press set, while the key
    // is down (kNoEntry otherwise): its release clears that entry, whatever
    // Shift did in between.
    static constexpr std::int16_t kNoEntry = -1;
    std::array<std::int16_t, kKeyCount> mPressedEntry = filledWithNoEntry();

    platform::HGLRC mContext = nullptr;
    platform::HDC mDC = nullptr;

private:
    template <class Window> Window* self() {
        static_assert(std::is_base_of_v<KrGLWindow, Window>,
                      "handlers are member operations of the window's own class");
        return static_cast<Window*>(this);
    }

    void initClass();
    int createContext(int major, int minor);
    int createVersionedContext(int major, int minor);
    int failStart(int code, const char* text);
    void releaseContextAndDC();
    void tearDownGL();

    static constexpr std::array<std::int16_t, kKeyCount> filledWithNoEntry() {
        std::array<std::int16_t, kKeyCount> entries{};
        entries.fill(kNoEntry);
        return entries;
    }
    void onKeyDown(unsigned key);
    void onKeyUp(unsigned key);
    int keyEntry(unsigned key) const;
    platform::POINT cursorOnScreen(platform::LPARAM lParam) const;
    void onMouseMove(platform::LPARAM lParam);
    void onMouseButton(int button, bool down, platform::LPARAM lParam);
    void onSize(platform::LPARAM lParam);

    bool mCursorHiddenByStart = false;
    bool mGLTornDown = false;
};
