// Windows backend (internal): the native window and context records, and
// the lookups the backend's files share. Include it after every platform
// header: it brings the Windows headers (core/windows/WindowsApi.h), whose
// macros would clash with the platform's own names. In the backend's files
// the Windows API is written ::Name (::HWND, ::RECT, ::MessageBoxW), the
// platform's own types and services unqualified or platform::Name.
//
// PLATFORM: the Windows API (user32, gdi32, opengl32, comdlg32, winmm),
//   Windows 7 and later, and Wine.
// LIMITATIONS: one thread; the primary display only.
// DEPENDENCIES: the Windows API.
#pragma once

#include "platform/internal/NativeBackend.h"

#include "platform/core/windows/WindowsApi.h"

// Windows' constants whose macros name Windows types that the platform
// names too (HWND, LPWSTR): spelled here, outside the platform's namespace.
inline ::HWND const kWin32Topmost = HWND_TOPMOST;
inline ::HWND const kWin32NotTopmost = HWND_NOTOPMOST;
inline const wchar_t* const kWin32ArrowCursor = IDC_ARROW;
inline const wchar_t* const kWin32ProgramIcon = MAKEINTRESOURCEW(1); // klinkert.rc

namespace platform::native {

struct Window {
    ::HWND hwnd = nullptr;
    HWND handle = nullptr; // the core's handle of the window
    bool framed = false;
    bool child = false;
    bool fullscreen = false;
    ShowState state = ShowState::Hidden;
    // The backend is changing the native window itself (creating, placing,
    // showing it): the size and move messages that causes are not the
    // desktop's news, the core knows already.
    bool applying = false;
    ::HDC dc = nullptr;     // the class's own device context (CS_OWNDC)
    ::HICON icon = nullptr; // made from the class icon's pixels
};

struct Context {
    ::HGLRC gl;
};

} // namespace platform::native

namespace platform::win32 {

// The native window class every window of the platform is made with.
const wchar_t* windowClassName();
// The window procedure of that class (Win32Events.cpp).
::LRESULT CALLBACK windowProcedure(::HWND hwnd, ::UINT message, ::WPARAM wParam, ::LPARAM lParam);

// The styles a native window gets for a request.
::DWORD styleFor(bool framed, bool child, bool fullscreen);
::DWORD extendedStyleFor(bool framed, bool child, bool fullscreen);

} // namespace platform::win32
