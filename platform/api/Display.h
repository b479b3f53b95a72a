// Platform cursor and display services: display-mode changes, the cursor's
// display counter, its confinement and placement, and the screen's size.
//
// Rules a caller may rely on:
// - ChangeDisplaySettingsW succeeds only for a mode the display really
//   offers (exact width and height, 32 bits per pixel); a null mode restores
//   the mode saved before the first change. While a changed mode is in force
//   the screen (GetSystemMetrics, the desktop window) has its size.
// - ShowCursor keeps a display counter, starting at 0: each call with true
//   raises it, each with false lowers it; the cursor is visible while it is
//   0 or more. A caller that hides the cursor must show it again once.
// - ClipCursor confines the cursor to a screen rectangle; null, or a
//   rectangle that covers the whole screen, lifts the confinement.
// - SetCursorPos places the cursor in screen coordinates, inside any
//   confinement; the mouse move it causes arrives like any other.
#pragma once

#include "platform/api/WinTypes.h"

namespace platform {

// Field-mask bits of DEVMODEW.
constexpr DWORD DM_BITSPERPEL = 0x00040000;
constexpr DWORD DM_PELSWIDTH = 0x00080000;
constexpr DWORD DM_PELSHEIGHT = 0x00100000;
constexpr DWORD DM_DISPLAYFREQUENCY = 0x00400000;

// A display mode. dmSize is not checked; only the fields named by dmFields
// are read, the others keep the current mode's values.
struct DEVMODEW {
    WORD dmSize;
    DWORD dmFields;
    DWORD dmBitsPerPel;
    DWORD dmPelsWidth;
    DWORD dmPelsHeight;
    DWORD dmDisplayFrequency;
};

// ChangeDisplaySettingsW flags. A change is always temporary (for the
// process): 0 and CDS_FULLSCREEN act alike. CDS_TEST only checks the mode.
constexpr DWORD CDS_TEST = 0x00000002;
constexpr DWORD CDS_FULLSCREEN = 0x00000004;

// Results.
constexpr LONG DISP_CHANGE_SUCCESSFUL = 0;
constexpr LONG DISP_CHANGE_FAILED = -1;
constexpr LONG DISP_CHANGE_BADMODE = -2;

LONG ChangeDisplaySettingsW(const DEVMODEW* mode, DWORD flags);

// Returns the counter after the change.
int ShowCursor(bool show);
bool ClipCursor(const RECT* rect);
bool SetCursorPos(int x, int y);

constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;
// The primary screen's width (SM_CXSCREEN) or height (SM_CYSCREEN); 0 for
// any other index.
int GetSystemMetrics(int index);

} // namespace platform
