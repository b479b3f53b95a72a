// The platform seam (internal): the native parts that each backend
// (platform/sdl, platform/headless, platform/web) implements, and only
// those. The backend-independent core in platform/core keeps every record,
// the queue and the rules; it calls these functions for what only a real
// (or a scripted) desktop can do. Backends feed native input back through
// platform/internal/Input.h.
//
// All geometry here is in screen pixels; a window is given by its client
// rectangle (the frame, if any, lies outside it).
#pragma once

#include "platform/api/Display.h"
#include "platform/api/GLContext.h"
#include "platform/api/WinTypes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform::native {

// Defined by each backend.
struct Window;
struct Context;

// ---- Windows ----------------------------------------------------------------

struct WindowRequest {
    HWND handle;       // the core's handle of the window being made
    std::string title; // UTF-8
    RECT client;       // client rectangle, screen coordinates
    bool framed;       // the style asks for a caption or a sizing border
    bool child;        // a child window (drawn over its parent, no frame)
    bool fullscreen;   // covers the screen while a changed display mode is in force
    bool visible;
    HICON icon = nullptr; // the class's icon for a top-level window's frame; may be null
};

enum class ShowState { Hidden, Normal, Minimized };

// Null when the native window cannot be made.
Window* createWindow(const WindowRequest& request);
void destroyWindow(Window* window);
void placeWindow(Window* window, const RECT& client, bool fullscreen);
void showWindow(Window* window, ShowState state);
void raiseWindow(Window* window);
// The caption the frame and the task bar show (UTF-8).
void setWindowTitle(Window* window, const std::string& title);

// Fills a rectangle of a window's client area (client coordinates).
void fillRect(HDC dc, HWND window, const RECT& rect, COLORREF color);

// The border widths the desktop gives a framed window (left, top, right, bottom).
RECT frameInsets();

// Turns pending native events into posted messages (Input.h). Never waits.
void pumpEvents();

// ---- Screen, display modes and cursor --------------------------------------

// The primary screen's size in the mode in force.
POINT screenSize();
bool offersDisplayMode(int width, int height, int bitsPerPixel);
// Puts a mode the display offers in force (for the process); false on failure.
bool applyDisplayMode(int width, int height, int bitsPerPixel);
void restoreDisplayMode();

void setCursorVisible(bool visible);
// Confines the cursor to a screen rectangle; null lifts the confinement.
void confineCursor(const RECT* rect);
// Places the cursor at a screen point (already inside any confinement).
void warpCursor(POINT point);

// ---- Dialogs -----------------------------------------------------------------

struct MessageBoxButton {
    int code;          // IDOK, IDYES, ...
    const char* label; // "OK", "Yes", ...
};

struct MessageBoxRequest {
    HWND owner;          // null: no owner
    Window* ownerWindow; // its native window, or null
    std::u16string text;
    std::u16string caption;
    std::string textUtf8;
    std::string captionUtf8;
    UINT flags;
    enum class Icon { None, Error, Question, Warning, Information } icon;
    std::vector<MessageBoxButton> buttons; // in display order
    int returnCode;                        // the button Return chooses
    int escapeCode;                        // the button Escape (or closing the box) chooses
};

// The code of the button chosen, 0 when the box cannot be shown.
int showMessageBox(const MessageBoxRequest& request);

struct OpenFileRequest {
    HWND owner;
    Window* ownerWindow;
    std::u16string title;
    std::u16string initialFolder; // may be empty
    // (description, patterns separated by ";"), UTF-16 as given.
    std::vector<std::pair<std::u16string, std::u16string>> filters;
    DWORD filterIndex; // 1-based choice among the filters, 0: the first
    bool multiple;
    DWORD flags;
};

// The chosen files as full paths (UTF-16); none when cancelled or when no
// dialog is available.
std::optional<std::vector<std::u16string>> runOpenFileDialog(const OpenFileRequest& request);

// ---- OpenGL --------------------------------------------------------------------

bool acquireDeviceContext(Window* window);
void releaseDeviceContext(Window* window);
// The format index closest to the descriptor, 0 when none (see the core's
// closestOfferedFormat for the one format every backend offers).
int choosePixelFormat(Window* window, const PIXELFORMATDESCRIPTOR& descriptor);
bool setPixelFormat(Window* window, int format);

struct ContextRequest {
    int major = 1;
    int minor = 0;
    int flags = 0;               // WGL_CONTEXT_*_BIT_ARB
    int profile = 0;             // WGL_CONTEXT_*_PROFILE_BIT_ARB, 0: the version's default
    std::vector<int> attributes; // the list as given, through its ending 0 name
};

Context* createLegacyContext(Window* window);
Context* createContext(Window* window, const ContextRequest& request);
// window and context both null: no context current.
bool makeCurrent(Window* window, Context* context);
void deleteContext(Context* context);
bool swapBuffers(Window* window);
unsigned initExtensions();

// ---- Pacing ------------------------------------------------------------------

// The refresh rate of the display mode of the window's display, in Hz; 0
// when it is not known.
int refreshRate(Window* window);
// Whether the desktop shows the window: false while it is unmapped,
// minimised or on another workspace, whatever the core's record says.
bool isOnScreen(Window* window);
// Returns when a native event is pending or the timeout has passed; the
// event stays for pumpEvents. A negative timeout has no limit: it waits
// until an event arrives. Where the backend cannot wait for events it
// sleeps instead (a quarter of a second for no limit); it never spins.
void waitForEvent(int timeoutMilliseconds);
// A clock that never goes back, for pacing only, and a sleep on it.
std::int64_t pacingClockNanoseconds();
void sleepNanoseconds(std::int64_t duration);

// ---- Clock ---------------------------------------------------------------------

std::int64_t steadyClockNanoseconds();

} // namespace platform::native
