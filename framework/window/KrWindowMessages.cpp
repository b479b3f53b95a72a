// KrWindow: message routing, default message handling and the event step.
#include "framework/window/KrWindow.h"

#include <iostream>

// Messages before the creation message, and messages after the teardown
// cleared the user pointer, get the platform's default handling.
platform::LRESULT KrWindow::StaticProc(platform::HWND handle, unsigned message,
                                       platform::WPARAM wParam, platform::LPARAM lParam) {
    KrWindow* window = nullptr;
    if (message == platform::WM_CREATE) {
        auto* creation = reinterpret_cast<platform::CREATESTRUCTW*>(lParam);
        window = static_cast<KrWindow*>(creation->lpCreateParams);
        platform::SetWindowLongPtrW(handle, platform::GWL_USERDATA,
                                    reinterpret_cast<platform::LONG_PTR>(window));
    } else {
        window = reinterpret_cast<KrWindow*>(
            platform::GetWindowLongPtrW(handle, platform::GWL_USERDATA));
    }
    if (!window) {
        return platform::DefWindowProcW(handle, message, wParam, lParam);
    }
    window->mHwnd = handle;
    return window->WndProc(message, wParam, lParam);
}

platform::LRESULT KrWindow::WndProc(unsigned message, platform::WPARAM wParam,
                                    platform::LPARAM lParam) {
    switch (message) {
    case platform::WM_CREATE:
    case platform::WM_MOVE:
        findCenterWindow();
        break;
    case platform::WM_SIZE:
        mDetails.width = platform::LOWORD(lParam);
        mDetails.height = platform::HIWORD(lParam);
        findCenterWindow();
        break;
    case platform::WM_DESTROY:
        mCloseRequested = true;
        break;
    case platform::WM_KEYDOWN:
        if (wParam == platform::VK_ESCAPE) {
            mCloseRequested = true;
        }
        break;
    case platform::WM_ERASEBKGND: {
        auto dc = reinterpret_cast<platform::HDC>(wParam);
        platform::RECT client{};
        platform::GetClientRect(mHwnd, &client);
        platform::FillRect(dc, &client, mWindowClass.hbrBackground);
        return 1;
    }
    default:
        break;
    }
    return platform::DefWindowProcW(mHwnd, message, wParam, lParam);
}

// While the native window does not exist the filter is empty and any message
// of the thread is taken.
bool KrWindow::HasNextWindowEvent(bool* quit) {
    bool taken = platform::PeekMessageW(&mMsg, mHwnd, 0, 0, platform::PM_REMOVE);
    if (taken) {
        platform::TranslateMessage(&mMsg);
        platform::DispatchMessageW(&mMsg);
    }
    if (mCloseRequested) {
        std::cout << "windowName: " << mName << std::endl;
        *quit = true;
        return false;
    }
    return taken;
}
