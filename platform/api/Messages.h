// Platform message services: the one message queue of the process, message
// numbers, virtual-key codes, and the calls that post, take and deliver
// messages.
//
// Rules a caller may rely on:
// - A posted message waits in the queue. Creating a window, moving or
//   sizing it, and moving the focus send their messages, calling the window
//   procedure at once (see WindowServices.h).
// - Input arrives posted: key messages carry Windows virtual-key codes in
//   wParam; keys held with Alt (Ctrl not held) and F10 arrive as
//   WM_SYSKEYDOWN / WM_SYSKEYUP; mouse moves and the left and right
//   buttons' presses and releases carry client coordinates in lParam (read
//   them with GET_X_LPARAM / GET_Y_LPARAM); the close box posts
//   WM_CLOSE; minimising posts WM_SIZE with 0 by 0, restoring the real size.
// - PeekMessageW with a window filter takes only that window's messages; a
//   null filter takes any message of the thread. WM_QUIT is taken only by a
//   null filter and only after every other pending message.
// - After DestroyWindow no message reaches that window's procedure: its
//   pending messages are dropped and its handle is refused.
// Everything runs on the one thread that created the windows.
#pragma once

#include "platform/api/WinTypes.h"

namespace platform {

struct MSG {
    HWND hwnd; // the window, or null for a message of the thread itself
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time; // milliseconds of the steady clock when it was posted
    POINT pt;   // the cursor's screen position when it was posted
};

// Message numbers.
constexpr UINT WM_NULL = 0x0000;
constexpr UINT WM_CREATE = 0x0001; // lParam: CREATESTRUCTW*; return -1 to refuse creation
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_MOVE = 0x0003; // lParam: client origin (x, y), signed halves
constexpr UINT WM_SIZE = 0x0005; // wParam: SIZE_*; lParam: client width, height
constexpr UINT WM_ACTIVATE = 0x0006;
constexpr UINT WM_SETFOCUS = 0x0007;  // wParam: the window that lost the focus, or 0
constexpr UINT WM_KILLFOCUS = 0x0008; // wParam: the window that gets the focus, or 0
constexpr UINT WM_ENABLE = 0x000A;    // wParam: 1 enabled, 0 disabled
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CLOSE = 0x0010;      // default handling: DestroyWindow
constexpr UINT WM_QUIT = 0x0012;       // wParam: the exit code of PostQuitMessage
constexpr UINT WM_ERASEBKGND = 0x0014; // wParam: HDC; default: fill with the class brush
constexpr UINT WM_SHOWWINDOW = 0x0018; // wParam: 1 shown, 0 hidden
constexpr UINT WM_NCDESTROY = 0x0082;  // the last message a window receives
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_CHAR = 0x0102; // added by TranslateMessage; wParam: the character
constexpr UINT WM_SYSKEYDOWN = 0x0104;
constexpr UINT WM_SYSKEYUP = 0x0105;
constexpr UINT WM_SYSCHAR = 0x0106;
constexpr UINT WM_MOUSEMOVE = 0x0200; // wParam: MK_* buttons held
// Button presses and releases carry the client point in lParam and the
// buttons held after the change in wParam, as WM_MOUSEMOVE does.
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_RBUTTONUP = 0x0205;
constexpr UINT WM_USER = 0x0400; // first number free for a program's own messages

// WM_SIZE wParam.
constexpr WPARAM SIZE_RESTORED = 0;
constexpr WPARAM SIZE_MINIMIZED = 1;

// Mouse-message wParam bits.
constexpr WPARAM MK_LBUTTON = 0x0001;
constexpr WPARAM MK_RBUTTON = 0x0002;
constexpr WPARAM MK_SHIFT = 0x0004;
constexpr WPARAM MK_CONTROL = 0x0008;
constexpr WPARAM MK_MBUTTON = 0x0010;

// Key-message lParam bits (the low 16 bits hold the repeat count, always 1).
constexpr LPARAM KF_ALTDOWN = 1 << 29;       // Alt was held
constexpr LPARAM KF_PREVIOUSDOWN = 1 << 30;  // the key was already down (repeat, or key-up)
constexpr LPARAM KF_KEYUP = LPARAM{1} << 31; // set on key-up messages

// Virtual-key codes. Letters are 'A' to 'Z' (65 to 90), digits '0' to '9'
// (48 to 57); the left and right Shift, Ctrl and Alt keys arrive as the
// generic VK_SHIFT, VK_CONTROL and VK_MENU.
constexpr UINT VK_BACK = 0x08;
constexpr UINT VK_TAB = 0x09;
constexpr UINT VK_RETURN = 0x0D;
constexpr UINT VK_SHIFT = 0x10;
constexpr UINT VK_CONTROL = 0x11;
constexpr UINT VK_MENU = 0x12; // Alt
constexpr UINT VK_PAUSE = 0x13;
constexpr UINT VK_CAPITAL = 0x14;
constexpr UINT VK_ESCAPE = 0x1B;
constexpr UINT VK_SPACE = 0x20;
constexpr UINT VK_PRIOR = 0x21; // Page Up
constexpr UINT VK_NEXT = 0x22;  // Page Down
constexpr UINT VK_END = 0x23;
constexpr UINT VK_HOME = 0x24;
constexpr UINT VK_LEFT = 0x25;
constexpr UINT VK_UP = 0x26;
constexpr UINT VK_RIGHT = 0x27;
constexpr UINT VK_DOWN = 0x28;
constexpr UINT VK_SELECT = 0x29;
constexpr UINT VK_PRINT = 0x2A;
constexpr UINT VK_SNAPSHOT = 0x2C;
constexpr UINT VK_INSERT = 0x2D;
constexpr UINT VK_DELETE = 0x2E;
constexpr UINT VK_LWIN = 0x5B;
constexpr UINT VK_RWIN = 0x5C;
constexpr UINT VK_APPS = 0x5D;
constexpr UINT VK_NUMPAD0 = 0x60; // keypad 0 to 9 are 96 to 105
constexpr UINT VK_NUMPAD9 = 0x69;
constexpr UINT VK_MULTIPLY = 0x6A;
constexpr UINT VK_ADD = 0x6B;
constexpr UINT VK_SEPARATOR = 0x6C;
constexpr UINT VK_SUBTRACT = 0x6D;
constexpr UINT VK_DECIMAL = 0x6E;
constexpr UINT VK_DIVIDE = 0x6F;
constexpr UINT VK_F1 = 0x70; // F1 to F12 are 112 to 123
constexpr UINT VK_F10 = 0x79;
constexpr UINT VK_F12 = 0x7B;
constexpr UINT VK_NUMLOCK = 0x90;
constexpr UINT VK_SCROLL = 0x91;
constexpr UINT VK_OEM_1 = 0xBA;      // ;:
constexpr UINT VK_OEM_PLUS = 0xBB;   // =+
constexpr UINT VK_OEM_COMMA = 0xBC;  // ,<
constexpr UINT VK_OEM_MINUS = 0xBD;  // -_
constexpr UINT VK_OEM_PERIOD = 0xBE; // .>
constexpr UINT VK_OEM_2 = 0xBF;      // /?
constexpr UINT VK_OEM_3 = 0xC0;      // `~
constexpr UINT VK_OEM_4 = 0xDB;      // [{
constexpr UINT VK_OEM_5 = 0xDC;      // \|
constexpr UINT VK_OEM_6 = 0xDD;      // ]}
constexpr UINT VK_OEM_7 = 0xDE;      // '"

// The symbol on each digit key of a US keyboard with Shift held, indexed by
// key - '0': the characters that TranslateMessage makes for Shift and a digit.
constexpr char16_t US_SHIFTED_DIGITS[] = u")!@#$%^&*(";

// PeekMessageW removal flags.
constexpr UINT PM_NOREMOVE = 0x0000;
constexpr UINT PM_REMOVE = 0x0001;

// Takes the next pending message that matches: window filter hwnd (null:
// any window and the thread's own messages) and message numbers from min to
// max (both 0: every number). Never waits. Native input is gathered first.
// False when nothing matches; with PM_REMOVE the message leaves the queue.
bool PeekMessageW(MSG* msg, HWND hwnd, UINT min, UINT max, UINT removeFlags);

// For a key-down message queues the character message it makes (WM_CHAR, or
// WM_SYSCHAR for a system key) so that it is taken next, with Shift and Ctrl
// as they were when the key went down (as of the key messages taken so
// far). True for key messages.
bool TranslateMessage(const MSG* msg);

// Calls the procedure of the message's window; 0 when it has none (a thread
// message, or a window destroyed since).
LRESULT DispatchMessageW(const MSG* msg);

// Queues a message for a window (null: for the thread). False for a handle
// that is not a live window.
bool PostMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Asks for WM_QUIT with that exit code (in wParam). It is taken after every
// other pending message; asking again before it is taken changes the code only.
void PostQuitMessage(int exitCode);

// Default handling: WM_CLOSE destroys the window (0); WM_ERASEBKGND fills the
// client area of the device context in wParam with the class brush (1; 0
// without a class brush); WM_PAINT sends WM_ERASEBKGND when the window needs
// erasing; every other message: nothing, 0.
//
// Painting: a window that was shown, resized or invalidated (RedrawWindow)
// needs painting; PeekMessageW gives it WM_PAINT once no posted message
// matches (taking it counts as painted), UpdateWindow sends it at once.
LRESULT DefWindowProcW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

} // namespace platform
