// KrGLWindow: construction, the frame, timing, the cursor and the teardown.
#include "framework/window/KrGLWindow.h"

#include <iostream>

namespace {

constexpr int kLockHalfSize = 100;

} // namespace

KrGLWindow::KrGLWindow(KrWindow* parent, int x, int y, int width, int height, const char* name)
    : KrWindow(parent, x, y, width, height, name) {
    initClass();
}

KrGLWindow::KrGLWindow(const char* title, int width, int height, const char* name)
    : KrWindow(title, width, height, name) {
    initClass();
}

KrGLWindow::~KrGLWindow() {
    tearDownGL();
}

// Both constructors run this before a derived constructor's body, so handlers set there are not
// wiped. An empty slot tests false, which is how the callers skip it.
void KrGLWindow::initClass() {
    mInitFunc = nullptr;
    mUpdateFunc = nullptr;
    mDisplayFunc = nullptr;
    mResizeFunc = nullptr;
    mMouseFunc = nullptr;
    mMouseButtonFunc = nullptr;
    mKeyboardFunc = nullptr;
    mReady = false;
    mHasFocus = false;
    mCursorLocked = false;
    mMouseX = 0;
    mMouseY = 0;
    mKeys.fill(false);
}

void KrGLWindow::glDrawScene() {
    if (!mReady) {
        return;
    }
    // Measured from frame start to frame start, so the time spent in handlers, the swap and event
    // processing between frames counts too.
    Clock::time_point now = Clock::now();
    mDeltaTime = std::chrono::duration<double>(now - mLastFrameTime).count();
    mLastFrameTime = now;
    if (mDisplayFunc) {
        mDisplayFunc();
    }
    platform::SwapBuffers(mDC);
    // The handler gets the live key table, not a copy, so anything it writes there stays. It runs
    // after the swap, so its effects show in the next frame at the earliest.
    if (mKeyboardFunc) {
        mKeyboardFunc(mKeys.data());
    }
    if (mUpdateFunc) {
        mUpdateFunc();
    }
}

double KrGLWindow::getElapsedTime() const {
    auto micros = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - mStartTime);
    // The narrowing makes the count wrap: 2147483647 is followed by -2147483648, so differences
    // taken across that point are wrong.
    return static_cast<double>(static_cast<std::int32_t>(micros.count()));
}

bool KrGLWindow::getKey(int index) const {
    // The range test must come first, as it guards the array access. Letters are stored by
    // character: A held without Shift answers to 'a', not 'A'.
    return index >= 0 && index < kKeyCount && mKeys[index];
}

void KrGLWindow::glShowCursor(bool show) {
    platform::ShowCursor(show);
}

void KrGLWindow::glLockCursor(bool lock) {
    mCursorLocked = lock;
    findCenterWindow();
}

void KrGLWindow::setCursorLocked(bool lock) {
    platform::RECT area{};
    if (mCursorLocked && lock) {
        // A centre of (960, 540) gives the rectangle from (860, 440) to (1060, 640).
        area = {mDetails.centerX - kLockHalfSize, mDetails.centerY - kLockHalfSize,
                mDetails.centerX + kLockHalfSize, mDetails.centerY + kLockHalfSize};
    } else {
        // WndProc comes here when focus is lost; mCursorLocked stays set, so the first mouse
        // movement after focus returns confines the cursor again.
        area = {0, 0, platform::GetSystemMetrics(platform::SM_CXSCREEN),
                platform::GetSystemMetrics(platform::SM_CYSCREEN)};
    }
    platform::ClipCursor(&area);
}

bool KrGLWindow::HasNextWindowEvent(bool* quit) {
    return KrWindow::HasNextWindowEvent(quit);
}

void KrGLWindow::Destroy() {
    std::cout << "GLBKrWindow::Destroy()" << std::endl;
    tearDownGL();
}

// Releases the context and the device context, shows the cursor that
// glStart hid, and tears down the native-window part. Runs once.
void KrGLWindow::tearDownGL() {
    if (mGLTornDown) {
        return;
    }
    mGLTornDown = true;
    std::cout << "destroy ~KrGLWindow()" << std::endl;
    releaseContextAndDC();
    // ShowCursor counts its calls, so the cursor is shown only to balance a hide by glStart.
    if (mCursorHiddenByStart) {
        glShowCursor(true);
        mCursorHiddenByStart = false;
    }
    mReady = false;
    tearDownWindow();
}

// Must run while mHwnd is still valid, since ReleaseDC needs it. Nulling each handle makes a
// repeated call harmless.
void KrGLWindow::releaseContextAndDC() {
    if (mContext) {
        platform::wglMakeCurrent(nullptr, nullptr);
        platform::wglDeleteContext(mContext);
        mContext = nullptr;
    }
    if (mDC) {
        platform::ReleaseDC(mHwnd, mDC);
        mDC = nullptr;
    }
}
