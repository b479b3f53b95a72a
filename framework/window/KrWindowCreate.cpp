// KrWindow: creation of the native window and its geometry.
#include "framework/window/KrWindow.h"

namespace {

constexpr unsigned kDisplayModeRecordSize = 220;
constexpr unsigned kFullscreenBitsPerPixel = 32;

} // namespace

bool KrWindow::InitWindow() {
    // A class of the same name (another window with the same title) may be
    // registered already; creation then uses that class.
    platform::RegisterClassExW(&mWindowClass);
    platform::RECT outer{0, 0, mDetails.width, mDetails.height};
    platform::AdjustWindowRect(&outer, mWindowStyle, false);
    if (mFullscreen && !mParent && !switchDisplayToWindowSize()) {
        mFullscreen = false;
        return false;
    }
    platform::HWND handle = createNativeWindow(outer);
    if (!handle) {
        return false;
    }
    mHwnd = handle;
    SetVisible(mVisible);
    SetPosition(mDetails.x, mDetails.y);
    platform::UpdateWindow(mHwnd);
    return true;
}

// Switches the display to the client size at 32 bits per pixel; the window
// then covers the whole switched screen.
bool KrWindow::switchDisplayToWindowSize() {
    platform::DEVMODEW mode{};
    mode.dmSize = kDisplayModeRecordSize;
    mode.dmFields = platform::DM_BITSPERPEL | platform::DM_PELSWIDTH | platform::DM_PELSHEIGHT;
    mode.dmBitsPerPel = kFullscreenBitsPerPixel;
    mode.dmPelsWidth = mDetails.width;
    mode.dmPelsHeight = mDetails.height;
    if (platform::ChangeDisplaySettingsW(&mode, platform::CDS_FULLSCREEN) !=
        platform::DISP_CHANGE_SUCCESSFUL) {
        return false;
    }
    mDetails.x = 0;
    mDetails.y = 0;
    return true;
}

// The creation message reaches StaticProc, with this object as creation
// parameter, before CreateWindowExW returns.
platform::HWND KrWindow::createNativeWindow(const platform::RECT& outer) {
    platform::HWND parentHandle = mParent ? mParent->mHwnd : nullptr;
    int width = outer.right - outer.left;
    int height = outer.bottom - outer.top;
    if (mFullscreen) {
        mWindowExStyle = platform::WS_EX_APPWINDOW;
        mWindowStyle = mParent ? (platform::WS_CHILD | platform::WS_BORDER) : platform::WS_POPUP;
        width = mDetails.width;
        height = mDetails.height;
    }
    return platform::CreateWindowExW(
        mWindowExStyle, mWindowClass.lpszClassName, mWindowClass.lpszClassName, mWindowStyle,
        mDetails.x, mDetails.y, width, height, parentHandle, nullptr, mInstance, this);
}

void KrWindow::findCenterWindow() {
    platform::RECT window{};
    platform::GetWindowRect(mHwnd, &window);
    mDetails.outerWidth = window.right - window.left;
    mDetails.outerHeight = window.bottom - window.top;
    if (mFullscreen) {
        mDetails.top = 0;
        mDetails.left = 0;
        mDetails.frameWidth = 0;
        mDetails.frameHeight = 0;
    } else {
        platform::RECT client{};
        platform::GetClientRect(mHwnd, &client);
        mDetails.top = window.top;
        mDetails.left = window.left;
        mDetails.frameWidth = mDetails.outerWidth - (client.right - client.left);
        mDetails.frameHeight = mDetails.outerHeight - (client.bottom - client.top);
        // A top-level window has no native parent: its rectangle stays in
        // screen coordinates.
        platform::MapWindowPoints(platform::GetDesktopWindow(), platform::GetParent(mHwnd),
                                  reinterpret_cast<platform::POINT*>(&window), 2);
    }
    mDetails.centerX = window.right - (window.right - window.left) / 2;
    mDetails.centerY = window.bottom - (window.bottom - window.top) / 2;
}
