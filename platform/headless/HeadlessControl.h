// Headless backend: the test's side. Scripts the answers of the services
// that would ask the user or the hardware, reads back what they were asked,
// and plays the user's actions.
//
// PLATFORM: none; windows are records with rectangles on a desktop of a size
//   the test sets (default 1920 x 1080, no window frame).
// LIMITATIONS: no pixels: OpenGL calls other than the services of
//   GLContext.h are not available; FillRect and SwapBuffers are recorded only.
// USE: call reset() at the start of every test; it destroys every window
//   (without messages), empties the queue and restores all the defaults below.
#pragma once

#include "platform/api/Clock.h"
#include "platform/api/Display.h"
#include "platform/api/Messages.h"
#include "platform/api/WinTypes.h"
#include "platform/internal/DisplayChange.h"

#include <optional>
#include <string>
#include <vector>

namespace platform::headless {

void reset();

// ---- Desktop --------------------------------------------------------------

// The primary screen's size (default 1920 x 1080). It is also the size the
// screen returns to when a changed display mode is restored.
void setDesktopSize(int width, int height);

// The frame a window with a caption or a sizing border gets, as the border
// widths on each side (default all 0, like a desktop without window manager).
// Example: {4, 27, 8, 8} gives frameWidth 12 and frameHeight 35.
void setFrameInsets(RECT insets);

struct DisplayMode {
    int width;
    int height;
    int bitsPerPixel;
};
// The modes ChangeDisplaySettingsW accepts (default 1920 x 1080, 1280 x 1024,
// 1024 x 768 and 800 x 600, each at 32 bits). An empty list refuses every change.
void setDisplayModes(std::vector<DisplayMode> modes);

// ---- Scripted answers -----------------------------------------------------

// Answers for the next message boxes, in order. A box without a scripted
// answer is answered with its default button (the one Return chooses).
// 0 plays a box that cannot be shown.
void queueMessageBoxAnswer(int result);

// Answers for the next open-file dialogs: the chosen files as full paths
// (several must share one folder), or none for a cancelled dialog. A dialog
// without a scripted answer is cancelled.
void queueOpenFileAnswer(std::optional<std::vector<std::u16string>> files);

// The OpenGL steps a test can make fail.
enum class GLStep {
    GetDC,
    ChoosePixelFormat,
    SetPixelFormat,
    CreateContext,        // wglCreateContext
    MakeCurrent,          // wglMakeCurrent with a context (making none current never fails)
    CreateContextAttribs, // wglCreateContextAttribsARB
    InitExtensions,       // InitGLExtensions returns 1 instead of 0
    SwapBuffers,
};
// The next count calls of that step fail (count < 0: every call until reset).
void failStep(GLStep step, int count = -1);

// The steady clock: it advances only when told, and never backwards (a
// negative step leaves it where it stands). reset() leaves it where it
// stands too; tests measure gaps, never the reading itself.
void advanceClock(SteadyClock::duration step);

// The refresh rate of the display, in Hz (default 60; 0 plays a display
// whose rate is unknown). The swap's pacing reads it.
void setRefreshRate(int hertz);
// The desktop stops or starts showing a window without telling the program
// (unmapped, moved to another workspace); default: shown.
void setOnScreen(HWND hwnd, bool onScreen);

// ---- Records ----------------------------------------------------------------

struct MessageBoxCall {
    HWND owner;
    std::u16string text;
    std::u16string caption;
    UINT flags;
    int result;
};
const std::vector<MessageBoxCall>& messageBoxes();

struct OpenFileCall {
    HWND owner;
    std::u16string title;
    std::u16string initialFolder;
    DWORD flags;
    bool result;
};
const std::vector<OpenFileCall>& openFileDialogs();

// Every ChangeDisplaySettingsW call in order.
using internal::DisplayChange;
const std::vector<DisplayChange>& displayChanges();

// The cursor's display counter (0 at reset; visible while it is 0 or more).
int cursorCounter();
// Every ClipCursor call in order: the rectangle, or none when it lifted the
// confinement (null, or the whole screen).
const std::vector<std::optional<RECT>>& confinements();
// Every SetCursorPos call in order, as placed (inside any confinement). Like
// a real pointer, a placed cursor posts WM_MOUSEMOVE to the window under it.
const std::vector<POINT>& cursorMoves();

struct GLRecord {
    int legacyContexts = 0;     // made by wglCreateContext
    int versionedContexts = 0;  // made by wglCreateContextAttribsARB
    int liveContexts = 0;       // made and not deleted yet
    int liveDeviceContexts = 0; // got with GetDC and not released yet
    int extensionLoaderCalls = 0;
    int swaps = 0;
    // The swap's pacing: each sleep it took, and each wait for an event (a
    // window nobody can see), as asked for. Neither really waits; the sleeps
    // move the pacing clock (the clock above plus every sleep) alone.
    std::vector<std::int64_t> pacingSleeps;       // nanoseconds
    std::vector<int> eventWaits;                  // milliseconds; -1: until an event
    std::vector<std::vector<int>> attributeLists; // each list as given, through its ending 0 name
};
const GLRecord& glRecord();

// The title the native window shows now (UTF-8); empty for a window without
// a native one.
std::string windowTitle(HWND hwnd);

struct FillCall {
    HDC dc;
    RECT rect;
    COLORREF color;
};
const std::vector<FillCall>& fills();

// ---- User actions (each is posted, as real input is) ------------------------

// A key pressed or released in a window (null: the window with the focus).
// Alt and Ctrl are remembered between calls, so keyDown(h, VK_MENU) then
// keyDown(h, 'A') posts WM_SYSKEYDOWN for 'A'. A key pressed again while down
// is an auto-repeat.
void keyDown(HWND hwnd, UINT virtualKey);
void keyUp(HWND hwnd, UINT virtualKey);
void typeKey(HWND hwnd, UINT virtualKey); // keyDown then keyUp

// The pointer moved to a point in the window's client coordinates (the
// cursor's screen position follows).
void moveMouse(HWND hwnd, int clientX, int clientY);

enum class MouseButton { Left, Right };
// The pointer moved to a client point of the window, then the button went
// down and up there: WM_MOUSEMOVE, then WM_LBUTTONDOWN / WM_LBUTTONUP (or
// the right button's pair), with MK_* bits as a real mouse gives them (the
// button's own bit on the press only; Shift and Ctrl as held).
void click(HWND hwnd, int clientX, int clientY, MouseButton button = MouseButton::Left);

void clickCloseBox(HWND hwnd);
void minimize(HWND hwnd);
void restore(HWND hwnd);
// The user resized the window to a client size.
void resizeClient(HWND hwnd, int clientWidth, int clientHeight);
// The user gave the focus to a window (null: to something outside the program).
void focus(HWND hwnd);

} // namespace platform::headless
