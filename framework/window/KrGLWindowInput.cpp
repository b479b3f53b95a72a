// KrGLWindow: message handling, the key-state table and the mouse report.
#include "framework/window/KrGLWindow.h"

namespace {

bool isLetter(unsigned key) {
    return key >= 'A' && key <= 'Z';
}
bool isDigit(unsigned key) {
    return key >= '0' && key <= '9';
}

} // namespace

platform::LRESULT KrGLWindow::WndProc(unsigned message, platform::WPARAM wParam,
                                      platform::LPARAM lParam) {
    switch (message) {
    case platform::WM_DESTROY:
        mCloseRequested = true;
        break;
    case platform::WM_SIZE:
        onSize(lParam);
        break;
    case platform::WM_SETFOCUS:
        mHasFocus = true;
        break;
    case platform::WM_KILLFOCUS:
        setCursorLocked(false);
        mHasFocus = false;
        break;
    case platform::WM_KEYDOWN:
        onKeyDown(static_cast<unsigned>(wParam));
        break;
    case platform::WM_KEYUP:
        onKeyUp(static_cast<unsigned>(wParam));
        break;
    case platform::WM_MOUSEMOVE:
        onMouseMove(lParam);
        break;
    case platform::WM_LBUTTONDOWN:
    case platform::WM_LBUTTONUP:
        onMouseButton(kLeftButton, message == platform::WM_LBUTTONDOWN, lParam);
        break;
    case platform::WM_RBUTTONDOWN:
    case platform::WM_RBUTTONUP:
        onMouseButton(kRightButton, message == platform::WM_RBUTTONDOWN, lParam);
        break;
    default:
        break;
    }
    return platform::DefWindowProcW(mHwnd, message, wParam, lParam);
}

void KrGLWindow::onSize(platform::LPARAM lParam) {
    mDetails.width = platform::LOWORD(lParam);
    mDetails.height = platform::HIWORD(lParam);
    findCenterWindow();
    if (mReady && mResizeFunc) {
        mResizeFunc(GetWidth(), GetHeight());
    }
}

// The table entry of a key with the Shift state of this moment: letters by
// their character (lower case without Shift), digits by their character or
// shifted symbol, everything else by its virtual-key code.
int KrGLWindow::keyEntry(unsigned key) const {
    bool shift = mKeys[platform::VK_SHIFT];
    if (isLetter(key)) {
        return shift ? key : key + ('a' - 'A');
    }
    if (isDigit(key)) {
        return shift ? platform::US_SHIFTED_DIGITS[key - '0'] : key;
    }
    return key < mKeys.size() ? static_cast<int>(key) : -1;
}

// A press sets the entry of the Shift state of its moment and remembers it
// for the key; while the key stays down, its auto-repeats set that same
// entry, so pressing or releasing Shift meanwhile changes nothing about it.
void KrGLWindow::onKeyDown(unsigned key) {
    if (key == platform::VK_ESCAPE) {
        mCloseRequested = true;
        return;
    }
    const bool remembered = key < mPressedEntry.size() && mPressedEntry[key] != kNoEntry;
    const int entry = remembered ? mPressedEntry[key] : keyEntry(key);
    if (entry < 0) {
        return;
    }
    mKeys[entry] = true;
    if (key < mPressedEntry.size()) {
        mPressedEntry[key] = static_cast<std::int16_t>(entry);
    }
}

// A release clears the entry its key's press set: a key let go is never left
// held in the table by a Shift pressed or released while it was down. A
// release with no press seen (the key went down before the window had the
// keyboard) clears the entry of the Shift state of this moment.
void KrGLWindow::onKeyUp(unsigned key) {
    int entry = keyEntry(key);
    if (key < mPressedEntry.size() && mPressedEntry[key] != kNoEntry) {
        entry = mPressedEntry[key];
        mPressedEntry[key] = kNoEntry;
    }
    if (entry >= 0) {
        mKeys[entry] = false;
    }
}

// The screen point of the client point a mouse message carries. A windowed
// window maps it through its real frame: a frame taken to be 8 pixels on the
// right and bottom would misplace the point where the desktop draws other
// borders (none at all without a window manager), and the cursor lock would
// then re-centre the cursor onto a point it never reports as the centre,
// endlessly. In fullscreen the client point is the screen point.
platform::POINT KrGLWindow::cursorOnScreen(platform::LPARAM lParam) const {
    platform::POINT point{platform::GET_X_LPARAM(lParam), platform::GET_Y_LPARAM(lParam)};
    if (!mFullscreen) {
        platform::MapWindowPoints(mHwnd, nullptr, &point, 1);
    }
    return point;
}

void KrGLWindow::onMouseMove(platform::LPARAM lParam) {
    findCenterWindow();
    if (mCursorLocked && mHasFocus) {
        setCursorLocked(true);
    }
    if (!mMouseFunc || !mHasFocus) {
        return;
    }
    platform::POINT cursor = cursorOnScreen(lParam);
    int px = cursor.x;
    int py = cursor.y;
    if (px == mDetails.centerX && py == mDetails.centerY) {
        return;
    }
    mPrevMouseX = mMouseX;
    mPrevMouseY = mMouseY;
    mMouseX += px - mDetails.centerX;
    mMouseY += py - mDetails.centerY;
    if (mCursorLocked) {
        SetCursorPosition(mDetails.centerX, mDetails.centerY);
    }
    if (mReady) {
        mMouseFunc(static_cast<float>(mMouseX - mPrevMouseX),
                   static_cast<float>(mPrevMouseY - mMouseY));
    }
}

void KrGLWindow::onMouseButton(int button, bool down, platform::LPARAM lParam) {
    if (mReady && mMouseButtonFunc) {
        mMouseButtonFunc(button, down, platform::GET_X_LPARAM(lParam),
                         platform::GET_Y_LPARAM(lParam));
    }
}
