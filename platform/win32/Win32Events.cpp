// Windows backend: the native window procedure and the message pump,
// turning the Windows messages of the native windows into the core's
// posted messages (internal/Input.h).
//
// SUPPORTS: keys as the virtual-key codes Windows gives (key and system-key
//   messages alike; the core decides which is which, by the same rules);
//   mouse moves and the left and right buttons; focus, size, minimise,
//   restore and move; the close box (and Alt+F4).
// LIMITATIONS: while the user drags or sizes a window Windows runs its own
//   loop inside the pump, so the game's frames stand still until the drag
//   ends. Alt and F10 never open the window menu: the game reads them as
//   keys. Character messages are not made (the game reads none).
// DEPENDENCIES: user32.
#include "platform/api/Messages.h"
#include "platform/internal/Core.h"
#include "platform/internal/Input.h"

#include "platform/win32/Win32State.h"

namespace platform::win32 {
namespace {

int signedLow(::LPARAM value) {
    return static_cast<short>(LOWORD(value));
}

int signedHigh(::LPARAM value) {
    return static_cast<short>(HIWORD(value));
}

bool held(int virtualKey) {
    return (::GetKeyState(virtualKey) & 0x8000) != 0;
}

void translateKey(native::Window* window, ::UINT message, ::WPARAM wParam) {
    const bool down = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
    internal::KeyModifiers modifiers{held(VK_MENU), held(VK_CONTROL)};
    internal::postKey(window->handle, static_cast<UINT>(wParam), down, modifiers);
}

// Button messages carry the same numbers, wParam (MK_* bits) and lParam
// (client point) in the core as in Windows; they are posted as they came
// (the pointer's place came with the move before them).
// The pointer is captured while a button is held, so that the release
// outside the window still arrives.
void translateButton(native::Window* window, ::UINT message, ::WPARAM wParam, ::LPARAM lParam) {
    // The client point in signed 16-bit halves, as the core's own messages.
    const int x = static_cast<short>(LOWORD(static_cast<DWORD>(lParam)));
    const int y = static_cast<short>(HIWORD(static_cast<DWORD>(lParam)));
    internal::postMouseButton(window->handle, message, x, y, static_cast<WPARAM>(wParam));
    if (message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN) {
        ::SetCapture(window->hwnd);
    } else if ((wParam & (MK_LBUTTON | MK_RBUTTON)) == 0) {
        ::ReleaseCapture();
    }
}

void translateSize(native::Window* window, ::WPARAM kind, ::LPARAM lParam) {
    if (window->applying) {
        return;
    }
    if (kind == SIZE_MINIMIZED) {
        window->state = native::ShowState::Minimized;
        internal::nativeMinimized(window->handle);
        return;
    }
    if (window->state == native::ShowState::Minimized) {
        window->state = native::ShowState::Normal;
        internal::nativeRestored(window->handle);
    }
    internal::nativeResized(window->handle, LOWORD(lParam), HIWORD(lParam));
}

void translateMove(native::Window* window, ::LPARAM lParam) {
    if (window->applying || window->fullscreen || ::IsIconic(window->hwnd)) {
        return;
    }
    internal::nativeMoved(window->handle, signedLow(lParam), signedHigh(lParam));
}

// The messages of a window of the platform; true when handled, with the result.
bool translate(native::Window* window, ::UINT message, ::WPARAM wParam, ::LPARAM lParam,
               ::LRESULT& result) {
    result = 0;
    switch (message) {
    case WM_KEYDOWN:
    case WM_KEYUP:
        translateKey(window, message, wParam);
        return true;
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
        translateKey(window, message, wParam);
        // Alt+F4 closes the window, as everywhere on Windows.
        return !(message == WM_SYSKEYDOWN && wParam == VK_F4);
    case WM_SYSCHAR:
    case WM_CHAR:
        return true;
    case WM_SYSCOMMAND:
        // No window menu from the keyboard (Alt, F10): those are the game's keys.
        return (wParam & 0xFFF0) == SC_KEYMENU;
    case WM_MOUSEMOVE:
        internal::postMouseMove(window->handle, signedLow(lParam), signedHigh(lParam),
                                static_cast<WPARAM>(wParam));
        return true;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
        translateButton(window, message, wParam, lParam);
        return true;
    case WM_SIZE:
        translateSize(window, wParam, lParam);
        return true;
    case WM_MOVE:
        translateMove(window, lParam);
        return true;
    case WM_SETFOCUS:
        internal::nativeFocusChanged(window->handle);
        return true;
    case WM_KILLFOCUS:
        internal::nativeFocusLost(window->handle);
        return true;
    case WM_CLOSE:
        // The core's default handling of the request destroys the window.
        internal::postCloseRequest(window->handle);
        return true;
    case WM_ERASEBKGND:
        result = 1; // OpenGL covers the client area every frame
        return true;
    case WM_PAINT:
        // The core keeps its own paint cycle; the native one is satisfied.
        ::ValidateRect(window->hwnd, nullptr);
        return true;
    default:
        return false;
    }
}

} // namespace

::LRESULT CALLBACK windowProcedure(::HWND hwnd, ::UINT message, ::WPARAM wParam, ::LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* creation = reinterpret_cast<const ::CREATESTRUCTW*>(lParam);
        ::SetWindowLongPtrW(hwnd, GWLP_USERDATA,
                            reinterpret_cast<::LONG_PTR>(creation->lpCreateParams));
    }
    auto* window = reinterpret_cast<native::Window*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    ::LRESULT result = 0;
    if (window && translate(window, message, wParam, lParam, result)) {
        return result;
    }
    return ::DefWindowProcW(hwnd, message, wParam, lParam);
}

} // namespace platform::win32

namespace platform::native {

void pumpEvents() {
    ::MSG message;
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        ::DispatchMessageW(&message);
    }
}

void waitForEvent(int timeoutMilliseconds) {
    // MWMO_INPUTAVAILABLE: a message already waiting counts too, not only
    // one that arrives after the call.
    const ::DWORD timeout =
        timeoutMilliseconds < 0 ? INFINITE : static_cast<::DWORD>(timeoutMilliseconds);
    ::MsgWaitForMultipleObjectsEx(0, nullptr, timeout, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
}

} // namespace platform::native
