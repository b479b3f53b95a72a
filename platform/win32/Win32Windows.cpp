// Windows backend: native windows, the screen and its display modes, the
// cursor and the clock, on the Windows API.
//
// SUPPORTS: one native window per window record, of one native class whose
//   icon is the record's class icon (made from its pixels with
//   CreateIconIndirect); framed windows with the desktop's own frame
//   (WS_OVERLAPPEDWINDOW), fullscreen ones as topmost popups over the
//   screen; display modes from EnumDisplaySettingsW, changed with
//   ChangeDisplaySettingsW(CDS_FULLSCREEN) and restored with a null mode;
//   ShowCursor, ClipCursor, SetCursorPos; QueryPerformanceCounter.
// LIMITATIONS: a child window is a frameless popup owned by nobody and
//   placed over its parent; it does not follow the parent when the user
//   drags it. The frame is the one AdjustWindowRectEx gives at the
//   program's DPI; a move to a monitor of another DPI keeps the window's
//   size in pixels (the game's sizes are pixels).
// DEPENDENCIES: user32, gdi32.
#include "platform/internal/Core.h"
#include "platform/internal/Icon.h"

#include <algorithm>
#include <vector>

#include "platform/win32/Win32State.h"

namespace platform::win32 {
namespace {

constexpr wchar_t kClassName[] = L"KlinkertPlatformWindow";

::HINSTANCE programInstance() {
    return ::GetModuleHandleW(nullptr);
}

bool registerClass() {
    ::WNDCLASSEXW record{};
    record.cbSize = sizeof record;
    // Each window keeps its own device context: the GL context is bound to it.
    record.style = CS_OWNDC | CS_HREDRAW | CS_VREDRAW;
    record.lpfnWndProc = windowProcedure;
    record.hInstance = programInstance();
    record.hCursor = ::LoadCursorW(nullptr, kWin32ArrowCursor);
    // The program's own icon from its resources, until a window sets the
    // class icon its record names.
    record.hIcon = ::LoadIconW(programInstance(), kWin32ProgramIcon);
    record.lpszClassName = kClassName;
    return ::RegisterClassExW(&record) != 0;
}

// A Windows icon of the platform's icon pixels (RGBA, top row first).
::HICON nativeIcon(const OpaqueIcon& icon) {
    ::BITMAPV5HEADER header{};
    header.bV5Size = sizeof header;
    header.bV5Width = icon.width;
    header.bV5Height = -icon.height; // top row first
    header.bV5Planes = 1;
    header.bV5BitCount = 32;
    header.bV5Compression = BI_BITFIELDS;
    header.bV5RedMask = 0x00FF0000;
    header.bV5GreenMask = 0x0000FF00;
    header.bV5BlueMask = 0x000000FF;
    header.bV5AlphaMask = 0xFF000000;
    void* bits = nullptr;
    ::HDC screen = ::GetDC(nullptr);
    ::HBITMAP color = ::CreateDIBSection(screen, reinterpret_cast<::BITMAPINFO*>(&header),
                                         DIB_RGB_COLORS, &bits, nullptr, 0);
    ::ReleaseDC(nullptr, screen);
    if (!color) {
        return nullptr;
    }
    auto* pixels = static_cast<::BYTE*>(bits); // blue, green, red, alpha
    for (std::size_t i = 0; i + 3 < icon.rgba.size(); i += 4) {
        pixels[i] = icon.rgba[i + 2];
        pixels[i + 1] = icon.rgba[i + 1];
        pixels[i + 2] = icon.rgba[i];
        pixels[i + 3] = icon.rgba[i + 3];
    }
    ::HBITMAP mask = ::CreateBitmap(icon.width, icon.height, 1, 1, nullptr);
    ::ICONINFO info{TRUE, 0, 0, mask, color};
    ::HICON made = ::CreateIconIndirect(&info);
    ::DeleteObject(color);
    ::DeleteObject(mask);
    return made;
}

::RECT outerRect(const RECT& client, ::DWORD style, ::DWORD extendedStyle) {
    ::RECT outer{client.left, client.top, client.right, client.bottom};
    ::AdjustWindowRectEx(&outer, style, FALSE, extendedStyle);
    return outer;
}

// Gives the native window the style and outer rectangle of a client
// rectangle, without taking the focus.
void applyPlacement(native::Window* window, const RECT& client) {
    const ::DWORD style = styleFor(window->framed, window->child, window->fullscreen);
    const ::DWORD extended = extendedStyleFor(window->framed, window->child, window->fullscreen);
    const ::LONG_PTR visible = ::GetWindowLongPtrW(window->hwnd, GWL_STYLE) & WS_VISIBLE;
    ::SetWindowLongPtrW(window->hwnd, GWL_STYLE, static_cast<::LONG_PTR>(style) | visible);
    ::SetWindowLongPtrW(window->hwnd, GWL_EXSTYLE, static_cast<::LONG_PTR>(extended));
    const ::RECT outer = outerRect(client, style, extended);
    ::SetWindowPos(window->hwnd, window->fullscreen ? kWin32Topmost : kWin32NotTopmost, outer.left,
                   outer.top, outer.right - outer.left, outer.bottom - outer.top,
                   SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

// Sets and clears the window's applying mark around the backend's own changes.
class Applying {
public:
    explicit Applying(native::Window* window) : mWindow(window), mWas(window->applying) {
        window->applying = true;
    }
    ~Applying() { mWindow->applying = mWas; }
    Applying(const Applying&) = delete;
    Applying& operator=(const Applying&) = delete;

private:
    native::Window* mWindow;
    bool mWas;
};

bool& cursorShown() {
    static bool shown = true;
    return shown;
}

} // namespace

const wchar_t* windowClassName() {
    static const bool registered = registerClass();
    return registered ? kClassName : nullptr;
}

::DWORD styleFor(bool framed, bool child, bool fullscreen) {
    if (fullscreen || child || !framed) {
        return WS_POPUP | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    }
    return WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
}

::DWORD extendedStyleFor(bool framed, bool child, bool fullscreen) {
    (void)framed;
    if (child) {
        return WS_EX_TOOLWINDOW; // no taskbar button of its own
    }
    return fullscreen ? WS_EX_TOPMOST : WS_EX_APPWINDOW;
}

} // namespace platform::win32

namespace platform::native {

Window* createWindow(const WindowRequest& request) {
    const wchar_t* className = win32::windowClassName();
    if (!className) {
        return nullptr;
    }
    auto* window = new Window;
    window->handle = request.handle;
    window->framed = request.framed;
    window->child = request.child;
    window->fullscreen = request.fullscreen;
    window->applying = true;
    const ::DWORD style = win32::styleFor(window->framed, window->child, window->fullscreen);
    const ::DWORD extended =
        win32::extendedStyleFor(window->framed, window->child, window->fullscreen);
    const ::RECT outer = win32::outerRect(request.client, style, extended);
    const std::u16string title = internal::toUtf16(request.title);
    // The record is known to the procedure from the first message on.
    ::HWND hwnd = ::CreateWindowExW(
        extended, className, reinterpret_cast<const wchar_t*>(title.c_str()), style, outer.left,
        outer.top, outer.right - outer.left, outer.bottom - outer.top, nullptr, nullptr,
        win32::programInstance(), window);
    if (!hwnd) {
        delete window;
        return nullptr;
    }
    window->hwnd = hwnd;
    if (request.icon) {
        window->icon = win32::nativeIcon(*request.icon);
    }
    if (window->icon) {
        ::SendMessageW(hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<::LPARAM>(window->icon));
        ::SendMessageW(hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<::LPARAM>(window->icon));
    }
    window->applying = false;
    if (request.visible) {
        showWindow(window, ShowState::Normal);
    }
    return window;
}

void setWindowTitle(Window* window, const std::string& title) {
    if (window && window->hwnd) {
        const std::u16string wide = internal::toUtf16(title);
        ::SetWindowTextW(window->hwnd, reinterpret_cast<const wchar_t*>(wide.c_str()));
    }
}

void destroyWindow(Window* window) {
    if (!window) {
        return;
    }
    window->applying = true;
    ::SetWindowLongPtrW(window->hwnd, GWLP_USERDATA, 0);
    if (window->dc) {
        ::ReleaseDC(window->hwnd, window->dc);
    }
    ::DestroyWindow(window->hwnd);
    if (window->icon) {
        ::DestroyIcon(window->icon);
    }
    delete window;
}

void placeWindow(Window* window, const RECT& client, bool fullscreen) {
    win32::Applying applying(window);
    window->fullscreen = fullscreen;
    win32::applyPlacement(window, client);
}

void showWindow(Window* window, ShowState state) {
    win32::Applying applying(window);
    const ShowState previous = window->state;
    window->state = state;
    switch (state) {
    case ShowState::Hidden:
        ::ShowWindow(window->hwnd, SW_HIDE);
        break;
    case ShowState::Minimized:
        ::ShowWindow(window->hwnd, SW_MINIMIZE);
        break;
    case ShowState::Normal:
        ::ShowWindow(window->hwnd, previous == ShowState::Minimized ? SW_RESTORE : SW_SHOWNORMAL);
        ::UpdateWindow(window->hwnd);
        break;
    }
}

void raiseWindow(Window* window) {
    if (window && window->state != ShowState::Hidden) {
        ::SetForegroundWindow(window->hwnd);
        ::SetFocus(window->hwnd);
    }
}

RECT frameInsets() {
    const ::DWORD style = win32::styleFor(true, false, false);
    ::RECT outer{0, 0, 0, 0};
    ::AdjustWindowRectEx(&outer, style, FALSE, win32::extendedStyleFor(true, false, false));
    return RECT{-outer.left, -outer.top, outer.right, outer.bottom};
}

void fillRect(HDC dc, HWND hwnd, const RECT& rect, COLORREF color) {
    (void)dc;
    const internal::WindowRecord* record = internal::findWindow(hwnd);
    if (!record || !record->native) {
        return;
    }
    ::HDC target = ::GetDC(record->native->hwnd);
    ::RECT area{rect.left, rect.top, rect.right, rect.bottom};
    ::HBRUSH brush = ::CreateSolidBrush(color); // the same 0x00BBGGRR value
    ::FillRect(target, &area, brush);
    ::DeleteObject(brush);
    ::ReleaseDC(record->native->hwnd, target);
}

POINT screenSize() {
    return POINT{::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
}

bool offersDisplayMode(int width, int height, int bitsPerPixel) {
    ::DEVMODEW mode{};
    mode.dmSize = sizeof mode;
    for (::DWORD i = 0; ::EnumDisplaySettingsW(nullptr, i, &mode); ++i) {
        if (static_cast<int>(mode.dmPelsWidth) == width &&
            static_cast<int>(mode.dmPelsHeight) == height &&
            static_cast<int>(mode.dmBitsPerPel) == bitsPerPixel) {
            return true;
        }
    }
    return false;
}

bool applyDisplayMode(int width, int height, int bitsPerPixel) {
    ::DEVMODEW mode{};
    mode.dmSize = sizeof mode;
    mode.dmPelsWidth = static_cast<::DWORD>(width);
    mode.dmPelsHeight = static_cast<::DWORD>(height);
    mode.dmBitsPerPel = static_cast<::DWORD>(bitsPerPixel);
    mode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT | DM_BITSPERPEL;
    // CDS_FULLSCREEN: for this process only; Windows puts the saved mode
    // back by itself should the program end without restoring it.
    return ::ChangeDisplaySettingsW(&mode, CDS_FULLSCREEN) == DISP_CHANGE_SUCCESSFUL;
}

void restoreDisplayMode() {
    ::ChangeDisplaySettingsW(nullptr, 0);
}

void setCursorVisible(bool visible) {
    // Windows keeps a display counter of its own; only this backend moves
    // it, one step for each change of the core's answer.
    if (visible != win32::cursorShown()) {
        ::ShowCursor(visible ? TRUE : FALSE);
        win32::cursorShown() = visible;
    }
}

void confineCursor(const RECT* rect) {
    if (!rect) {
        ::ClipCursor(nullptr);
        return;
    }
    ::RECT area{rect->left, rect->top, rect->right, rect->bottom};
    ::ClipCursor(&area);
}

void warpCursor(POINT point) {
    ::SetCursorPos(point.x, point.y);
}

namespace {

std::int64_t performanceFrequency() {
    static const std::int64_t frequency = [] {
        ::LARGE_INTEGER value{};
        ::QueryPerformanceFrequency(&value);
        return static_cast<std::int64_t>(value.QuadPart);
    }();
    return frequency;
}

} // namespace

std::int64_t steadyClockNanoseconds() {
    ::LARGE_INTEGER counter{};
    ::QueryPerformanceCounter(&counter);
    const std::int64_t frequency = performanceFrequency();
    const std::int64_t ticks = counter.QuadPart;
    // Whole seconds and the rest apart, so that the product never overflows.
    return ticks / frequency * 1'000'000'000 + ticks % frequency * 1'000'000'000 / frequency;
}

} // namespace platform::native
