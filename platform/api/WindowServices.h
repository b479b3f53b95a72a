// Platform window services: window classes, windows and their geometry, the
// user pointer, focus, and the background brushes with their fill.
//
// Rules a caller may rely on:
// - CreateWindowExW sends WM_CREATE (lParam: the CREATESTRUCTW, carrying the
//   creation parameter) before it returns, then WM_SIZE and WM_MOVE; a
//   procedure that answers WM_CREATE with -1 refuses the window.
// - MoveWindow sends WM_MOVE when the client area's origin changed and
//   WM_SIZE when its size changed, at once. Showing or hiding a window sends
//   WM_SHOWWINDOW; ShowWindow with SW_SHOWNORMAL shows it in its normal size
//   (restoring a window the user minimised) and gives a top-level window the
//   focus. A window the user minimises gets WM_SIZE with 0 by 0.
// - SetFocus sends WM_KILLFOCUS to the old window and then WM_SETFOCUS to the
//   new one, both at once.
// - DestroyWindow sends WM_DESTROY (to the window, then its children) and
//   WM_NCDESTROY; after it the handle is refused and no message reaches the
//   procedure again.
// - Coordinates: a top-level window's rectangle is in screen coordinates, a
//   child's in its parent's client coordinates. A top-level style with a
//   caption or a sizing border gets the frame the desktop gives windows
//   (none without a window manager); other styles, and children, get none.
// - Class names compare without regard to ASCII case.
#pragma once

#include "platform/api/WinTypes.h"

namespace platform {

// Class styles.
constexpr UINT CS_VREDRAW = 0x0001;
constexpr UINT CS_HREDRAW = 0x0002;
constexpr UINT CS_OWNDC = 0x0020;

// Window styles.
constexpr DWORD WS_OVERLAPPED = 0x00000000;
constexpr DWORD WS_POPUP = 0x80000000;
constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_MINIMIZE = 0x20000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_DISABLED = 0x08000000;
constexpr DWORD WS_CLIPSIBLINGS = 0x04000000;
constexpr DWORD WS_CLIPCHILDREN = 0x02000000;
constexpr DWORD WS_MAXIMIZE = 0x01000000;
constexpr DWORD WS_CAPTION = 0x00C00000; // WS_BORDER | WS_DLGFRAME
constexpr DWORD WS_BORDER = 0x00800000;
constexpr DWORD WS_DLGFRAME = 0x00400000;
constexpr DWORD WS_SYSMENU = 0x00080000;
constexpr DWORD WS_THICKFRAME = 0x00040000;
constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;
constexpr DWORD WS_OVERLAPPEDWINDOW = 0x00CF0000;

// Extended window styles.
constexpr DWORD WS_EX_TOPMOST = 0x00000008;
constexpr DWORD WS_EX_WINDOWEDGE = 0x00000100;
constexpr DWORD WS_EX_APPWINDOW = 0x00040000;

// ShowWindow commands (other commands change nothing).
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;

// RedrawWindow flags.
constexpr UINT RDW_INVALIDATE = 0x0001;
constexpr UINT RDW_ERASE = 0x0004;
constexpr UINT RDW_ERASENOW = 0x0200;
constexpr UINT RDW_UPDATENOW = 0x0100;

// The user pointer's index for Set/GetWindowLongPtrW.
constexpr int GWL_USERDATA = -21;

// A window class. cbSize is not checked; the other fields are copied at
// registration (the class name too), so the record may change afterwards.
struct WNDCLASSEXW {
    UINT cbSize;
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground; // used by the default WM_ERASEBKGND handling
    LPCWSTR lpszMenuName;
    LPCWSTR lpszClassName;
    HICON hIconSm;
};

// What WM_CREATE carries in lParam.
struct CREATESTRUCTW {
    void* lpCreateParams; // the creation parameter given to CreateWindowExW
    HINSTANCE hInstance;
    HMENU hMenu;
    HWND hwndParent;
    int cy;
    int cx;
    int y;
    int x;
    LONG style;
    LPCWSTR lpszName;
    LPCWSTR lpszClass;
    DWORD dwExStyle;
};

// Registers a class; 0 when its name is taken already, or the record lacks
// a name or a procedure.
ATOM RegisterClassExW(const WNDCLASSEXW* windowClass);

// Creates a window of a registered class; null when the class is unknown,
// the parent is not a live window, the native window cannot be made, or the
// procedure refuses WM_CREATE. A child (WS_CHILD) needs a parent.
HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x,
                     int y, int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                     void* param);
bool DestroyWindow(HWND hwnd);

// Returns whether the window was visible before.
bool ShowWindow(HWND hwnd, int command);
// Sends WM_ERASEBKGND at once when the window is visible and needs erasing.
bool UpdateWindow(HWND hwnd);
// Marks the window for erasing (RDW_ERASE) and erases at once with
// RDW_ERASENOW or RDW_UPDATENOW. rect and region are ignored: the whole window.
bool RedrawWindow(HWND hwnd, const RECT* rect, void* region, UINT flags);
// Returns whether the window was disabled before. Disabled windows get no input.
bool EnableWindow(HWND hwnd, bool enable);
// Replaces the window's title (the caption a frame and the task bar show);
// text may be null (empty). False for a handle that is not a live window.
bool SetWindowTextW(HWND hwnd, LPCWSTR text);

// Outer position and size (frame included).
bool MoveWindow(HWND hwnd, int x, int y, int width, int height, bool repaint);

// The outer rectangle in screen coordinates.
bool GetWindowRect(HWND hwnd, RECT* rect);
// The client rectangle: (0, 0, client width, client height); 0 by 0 while minimised.
bool GetClientRect(HWND hwnd, RECT* rect);
// The desktop: its rectangles are the primary screen's.
HWND GetDesktopWindow();
// The parent of a child window; null for a top-level window.
HWND GetParent(HWND hwnd);
// Converts points from the client coordinates of one window to another's
// (null or the desktop: screen coordinates). Returns the offset added, x in
// the low and y in the high 16 bits; 0 with an invalid handle.
int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count);
// Widens a client rectangle to the outer rectangle of a window of that style.
bool AdjustWindowRect(RECT* rect, DWORD style, bool menu);

// The user pointer (index GWL_USERDATA only). Set returns the previous value.
LONG_PTR SetWindowLongPtrW(HWND hwnd, int index, LONG_PTR value);
LONG_PTR GetWindowLongPtrW(HWND hwnd, int index);

// Returns the window that had the focus; null when hwnd is not a live window
// (nothing changes then). SetFocus(nullptr) takes the focus away.
HWND SetFocus(HWND hwnd);
HWND GetFocus();

// Solid brushes. A brush belongs to its creator, who deletes it.
HBRUSH CreateSolidBrush(COLORREF color);
bool DeleteObject(HBRUSH brush);
// Fills a rectangle of a device context (see GLContext.h for device contexts).
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);

// Icons from pixels. Only 32-bit icons are made (planes 1, bitsPixel 32):
// xorBits holds width x height pixels of 4 bytes, red, green, blue, alpha,
// top row first, and the alpha says what shows, so andBits is not read. The
// pixels are copied. Null for any other format, a size below 1 or above
// 1024. A top-level window made from a class with an icon (hIcon, else
// hIconSm) shows it where the desktop shows window icons (taskbar,
// switcher). An icon lives as long as the program.
HICON CreateIcon(HINSTANCE instance, int width, int height, BYTE planes, BYTE bitsPixel,
                 const BYTE* andBits, const BYTE* xorBits);

} // namespace platform
