// Backend-independent platform core (internal): how a backend hands native
// input and window changes to the core. Each call turns one native event
// into posted messages, as the user's actions arrive on Windows, and keeps
// the core's records (geometry, focus, key states, cursor) up to date.
// Input for a window that is not live or is disabled is dropped.
#pragma once

#include "platform/api/WinTypes.h"

namespace platform::internal {

struct KeyModifiers {
    bool alt = false;
    bool ctrl = false;
};

// A key went down or up in a window (virtual-key code). Keys held with Alt
// (and not Ctrl), Alt itself and F10 become system-key messages; a key that
// goes down while down already is an auto-repeat.
void postKey(HWND hwnd, UINT virtualKey, bool down, KeyModifiers modifiers);
// The state the core last saw of a key (from the keys posted).
bool isKeyDown(UINT virtualKey);

// The pointer moved to a client point of a window; buttons: MK_* bits.
void postMouseMove(HWND hwnd, int clientX, int clientY, WPARAM buttons);

// A mouse button went down or up over a client point of a window: message
// is WM_LBUTTONDOWN, WM_LBUTTONUP, WM_RBUTTONDOWN or WM_RBUTTONUP; buttons:
// the MK_* bits held after the change.
void postMouseButton(HWND hwnd, UINT message, int clientX, int clientY, WPARAM buttons);

// The user asked to close the window (its close box).
void postCloseRequest(HWND hwnd);

// The native window's client area was resized or moved by the desktop or the
// user (screen coordinates). Nothing is posted when the record knows it already.
void nativeResized(HWND hwnd, int clientWidth, int clientHeight);
void nativeMoved(HWND hwnd, int clientScreenX, int clientScreenY);
void nativeMinimized(HWND hwnd);
void nativeRestored(HWND hwnd);
// The desktop gave the window another frame (its client area stays).
void nativeFrameChanged(HWND hwnd, RECT insets);

// The keyboard focus went to a window, or (null) left the program's windows.
void nativeFocusChanged(HWND hwnd);
// The focus left this window (for anywhere else).
void nativeFocusLost(HWND hwnd);

} // namespace platform::internal
