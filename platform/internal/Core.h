// Backend-independent platform core (internal): the process-wide state that
// the services share (window classes, windows, device contexts, rendering
// contexts, brushes, the message queue, the focus, the key states) and the
// helpers the core's files use on it. One thread uses it; nothing is locked.
// Defined by job: the state in CoreState.cpp, handles in Handles.cpp,
// geometry in WindowGeometry.cpp, delivery and queueing in
// MessageDelivery.cpp, the focus in Focus.cpp, UTF conversion in NativeText.cpp.
#pragma once

#include "platform/api/Messages.h"
#include "platform/api/WindowServices.h"
#include "platform/internal/DisplayChange.h"
#include "platform/internal/HandleTable.h"
#include "platform/internal/NativeBackend.h"
#include "platform/internal/SwapPacer.h"

#include <array>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform::internal {

struct WindowClass {
    std::u16string name;
    WNDCLASSEXW record; // lpszClassName points into name
    ATOM atom;
};

enum class SizeState { Normal, Minimized };

struct WindowRecord {
    const WindowClass* windowClass; // stays valid while the window lives
    WNDPROC procedure;
    std::u16string text;
    DWORD style;
    DWORD exStyle;
    HWND parent;
    HINSTANCE instance;
    HMENU menu;
    RECT rect;       // outer rectangle, parent's client coordinates (screen for top-level)
    RECT insets;     // frame border widths
    RECT normalRect; // the rectangle to restore while minimised
    SizeState sizeState = SizeState::Normal;
    bool visible = false;
    bool enabled = true;
    bool needsPaint = false;
    bool needsErase = false;
    bool destroying = false;
    LONG_PTR userData = 0;
    native::Window* native = nullptr;
    HDC dc = nullptr;
    int dcUses = 0;
    int pixelFormat = 0;
    SwapPacer pacer; // the buffer swaps' pacing
};

struct DeviceContextRecord {
    HWND window;
};

struct GLContextRecord {
    native::Context* native;
};

struct BrushRecord {
    COLORREF color;
};

struct Core {
    std::map<std::u16string, WindowClass> classes; // keyed by the folded name
    ATOM nextAtom = 0xC000;
    HandleTable<HWND, WindowRecord> windows;
    HandleTable<HDC, DeviceContextRecord> deviceContexts;
    HandleTable<HGLRC, GLContextRecord> contexts;
    HandleTable<HBRUSH, BrushRecord> brushes;
    std::deque<MSG> queue;
    std::optional<int> quitCode;
    HWND focus = nullptr;
    HGLRC currentContext = nullptr;
    HDC currentDC = nullptr;
    std::array<bool, 256> keysDown{};
    // The keys down as of the key messages taken from the queue so far: what
    // TranslateMessage reads Shift and Ctrl from, so that a chord posted and
    // released before its messages are taken still makes its character.
    std::array<bool, 256> keysTaken{};
    // Cursor
    int cursorCounter = 0;
    std::optional<RECT> clip;
    POINT cursor{0, 0};
    // A changed display mode in force.
    std::optional<POINT> displayMode;
    // Every ChangeDisplaySettingsW call in order (a few in a program's life).
    std::vector<DisplayChange> displayChanges;
};

Core& core();

// Forgets every record without sending a message, releasing native objects.
void resetCore();

// The class registered under a name (ASCII case ignored), or null.
const WindowClass* findClass(LPCWSTR name);

// The desktop window's fixed handle.
HWND desktopHandle();

// A live window's record, null for anything else (the desktop included).
WindowRecord* findWindow(HWND hwnd);

// Client size: the outer rectangle less the frame; 0 by 0 while minimised.
POINT clientSize(const WindowRecord& window);
// The client area's top-left corner in screen coordinates.
POINT clientOriginOnScreen(HWND hwnd);
// The client rectangle in screen coordinates.
RECT clientRectOnScreen(HWND hwnd);
RECT screenRect();
// The visible, enabled window whose client area holds a screen point, the
// most recently made (children before their parents); null when none.
HWND windowAtScreenPoint(POINT point);
// Whether a style gets the desktop's frame.
bool isFramed(DWORD style);
// Whether a top-level popup covers the screen while a changed display mode is in force.
bool coversChangedScreen(const WindowRecord& window);

// Calls the window's procedure; 0 for a handle that is not a live window.
LRESULT deliver(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Queues a message at the back (or, for character messages, at the front).
void enqueue(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, bool atFront = false);
// Drops every pending message of a window.
void dropMessagesOf(HWND hwnd);

// The window's device context (made on first use; GetDC counts uses on top).
HDC windowDeviceContext(HWND hwnd);

// Sends WM_MOVE and WM_SIZE for the window's current geometry.
void sendGeometryMessages(HWND hwnd);
// Gives the window a new outer rectangle: the native window (and its
// children's) follow, and WM_MOVE / WM_SIZE are sent for what changed.
void setWindowRect(HWND hwnd, const RECT& rect);
// Moves the native window (and its children's) to the record's geometry.
void placeNative(HWND hwnd);
// The window and its descendants, parents before children, in creation order.
std::vector<HWND> subtreeOf(HWND hwnd);
// Moves the focus, sending WM_KILLFOCUS and WM_SETFOCUS now (posting them instead when posted).
void moveFocus(HWND to, bool posted);
bool isSelfOrDescendant(HWND hwnd, HWND ancestor);

// The index of the one pixel format every backend offers (double-buffered
// RGBA, 8 bits a colour, 24 depth bits, on a window, with OpenGL) when the
// descriptor can be served by it, else 0: bitmaps, colour-index and stereo
// requests cannot.
int closestOfferedFormat(const PIXELFORMATDESCRIPTOR& descriptor);
// The descriptor of that format.
PIXELFORMATDESCRIPTOR offeredFormat();

// UTF-16 to UTF-8 and back, for the native side.
std::string toUtf8(const std::u16string& text);
std::u16string toUtf16(const std::string& text);
std::u16string copyText(LPCWSTR text); // null gives an empty text

} // namespace platform::internal
