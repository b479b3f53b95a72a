// Platform basic types: the integer widths, handles, geometry records and
// packing helpers that every platform service uses, shaped after the Windows
// types of the same names.
//
// Handles are opaque: a caller may store, compare and pass them back, and
// must never dereference them. A handle of something that was destroyed is
// refused by every service (it is never reused), so a stale handle is a
// failed call, not a crash.
#pragma once

#include <cstdint>

namespace platform {

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = unsigned int;
using LONG = std::int32_t;
using ATOM = WORD;
using COLORREF = DWORD;

// Wide text is UTF-16 in char16_t units, never wchar_t (32-bit here).
using WCHAR = char16_t;
using LPWSTR = char16_t*;
using LPCWSTR = const char16_t*;

// Message parameters and results are pointer-sized.
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using LONG_PTR = std::intptr_t;
using UINT_PTR = std::uintptr_t;

struct OpaqueWindow;
struct OpaqueInstance;
struct OpaqueMenu;
struct OpaqueIcon;
struct OpaqueCursor;
struct OpaqueBrush;
struct OpaqueDeviceContext;
struct OpaqueGLContext;

using HWND = OpaqueWindow*;
using HINSTANCE = OpaqueInstance*;
using HMENU = OpaqueMenu*;
using HICON = OpaqueIcon*;
using HCURSOR = OpaqueCursor*;
using HBRUSH = OpaqueBrush*;
using HDC = OpaqueDeviceContext*;
using HGLRC = OpaqueGLContext*;

struct POINT {
    LONG x;
    LONG y;
};

// Edges, right and bottom exclusive: width = right - left.
struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};

// A window procedure: receives every message of the windows of its class.
using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);

constexpr WORD LOWORD(std::uintptr_t value) {
    return static_cast<WORD>(value & 0xFFFF);
}
constexpr WORD HIWORD(std::uintptr_t value) {
    return static_cast<WORD>((value >> 16) & 0xFFFF);
}

// Two 16-bit halves in one lParam (low first), as size and mouse messages carry them.
constexpr LPARAM MAKELPARAM(int low, int high) {
    return static_cast<LPARAM>(static_cast<DWORD>(static_cast<WORD>(low)) |
                               (static_cast<DWORD>(static_cast<WORD>(high)) << 16));
}

// The signed coordinates of a mouse message (each half read as a signed 16-bit number).
constexpr int GET_X_LPARAM(LPARAM lParam) {
    return static_cast<std::int16_t>(LOWORD(lParam));
}
constexpr int GET_Y_LPARAM(LPARAM lParam) {
    return static_cast<std::int16_t>(HIWORD(lParam));
}

constexpr COLORREF RGB(int r, int g, int b) {
    return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}

} // namespace platform
