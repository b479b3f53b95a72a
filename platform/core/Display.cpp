// Backend-independent platform core: display-mode changes and the cursor
// (display counter, confinement, placement, the screen's size).
#include "platform/api/Display.h"

#include "platform/internal/Core.h"

#include <algorithm>

namespace platform {
namespace {

using internal::core;

// A rectangle larger than the screen counts as covering it too, so the cursor is released for it
// just as for an exact match.
bool coversScreen(const RECT& rect) {
    RECT screen = internal::screenRect();
    return rect.left <= screen.left && rect.top <= screen.top && rect.right >= screen.right &&
           rect.bottom >= screen.bottom;
}

// Edges given in the wrong order are swapped first, then cut to the screen. On a screen 1920 wide,
// left 2500 and right 2000 become 2000 and 2500, then both 1920: an empty rectangle at the edge.
RECT normalizedWithinScreen(const RECT& rect) {
    RECT screen = internal::screenRect();
    RECT r{std::min(rect.left, rect.right), std::min(rect.top, rect.bottom),
           std::max(rect.left, rect.right), std::max(rect.top, rect.bottom)};
    r.left = std::clamp(r.left, screen.left, screen.right);
    r.right = std::clamp(r.right, screen.left, screen.right);
    r.top = std::clamp(r.top, screen.top, screen.bottom);
    r.bottom = std::clamp(r.bottom, screen.top, screen.bottom);
    return r;
}

// The point inside a rectangle (right and bottom exclusive) nearest to p.
POINT clampInto(POINT p, const RECT& r) {
    // The inner maximum keeps the upper bound from falling below the lower one, which std::clamp
    // does not allow. For 0 to 1920 the largest x is 1919; for an empty 1920 to 1920 it is 1920.
    return {std::clamp(p.x, r.left, std::max(r.left, r.right - 1)),
            std::clamp(p.y, r.top, std::max(r.top, r.bottom - 1))};
}

// Fullscreen windows follow the mode: in force, a popup covering the screen
// becomes a native fullscreen window; restored, it stops being one.
void placeTopLevelWindows() {
    for (const auto& [hwnd, window] : core().windows) {
        if (!window->parent) {
            internal::placeNative(hwnd);
        }
    }
}

// Fields the mode does not mark as set are filled in: the size from the current screen, the depth
// with 32 bits.
LONG changeMode(const DEVMODEW& mode, DWORD flags) {
    POINT current = native::screenSize();
    int width = (mode.dmFields & DM_PELSWIDTH) ? static_cast<int>(mode.dmPelsWidth) : current.x;
    int height = (mode.dmFields & DM_PELSHEIGHT) ? static_cast<int>(mode.dmPelsHeight) : current.y;
    int bits = (mode.dmFields & DM_BITSPERPEL) ? static_cast<int>(mode.dmBitsPerPel) : 32;
    if (!native::offersDisplayMode(width, height, bits)) {
        return DISP_CHANGE_BADMODE;
    }
    // A test ends here, after the mode was found to be on offer but before anything is switched or
    // recorded.
    if (flags & CDS_TEST) {
        return DISP_CHANGE_SUCCESSFUL;
    }
    if (!native::applyDisplayMode(width, height, bits)) {
        return DISP_CHANGE_FAILED;
    }
    // Recorded before the windows are placed, because their placement follows the mode in force.
    core().displayMode = POINT{width, height};
    placeTopLevelWindows();
    return DISP_CHANGE_SUCCESSFUL;
}

// Without a mode in force this touches nothing and still reports success, so restoring twice does
// no harm.
LONG restoreMode() {
    if (core().displayMode) {
        core().displayMode.reset();
        native::restoreDisplayMode();
        placeTopLevelWindows();
    }
    return DISP_CHANGE_SUCCESSFUL;
}

} // namespace

// A null mode asks for the restore, and the flags play no part in it. Every call is logged with
// its result, tests and refusals included.
LONG ChangeDisplaySettingsW(const DEVMODEW* mode, DWORD flags) {
    LONG result = mode ? changeMode(*mode, flags) : restoreMode();
    core().displayChanges.push_back(
        {mode ? std::optional<DEVMODEW>(*mode) : std::nullopt, flags, result});
    return result;
}

int ShowCursor(bool show) {
    int& counter = core().cursorCounter;
    bool wasVisible = counter >= 0;
    counter += show ? 1 : -1;
    // The native cursor is switched only when the counter crosses between -1 and 0. Two hides from
    // 0 lead to -2, so it takes two shows before the cursor appears again.
    if ((counter >= 0) != wasVisible) {
        native::setCursorVisible(counter >= 0);
    }
    return counter;
}

bool ClipCursor(const RECT* rect) {
    if (!rect || coversScreen(*rect)) {
        core().clip.reset();
        native::confineCursor(nullptr);
        return true;
    }
    RECT clip = normalizedWithinScreen(*rect);
    core().clip = clip;
    // The recorded position is pulled inside at once, so it agrees with the confinement before the
    // next mouse move arrives.
    core().cursor = clampInto(core().cursor, clip);
    native::confineCursor(&clip);
    return true;
}

bool SetCursorPos(int x, int y) {
    // An active confinement also limits placement by the program; without one the whole screen is
    // the limit.
    RECT bounds = core().clip.value_or(internal::screenRect());
    POINT placed = clampInto({x, y}, bounds);
    core().cursor = placed;
    native::warpCursor(placed);
    return true;
}

int GetSystemMetrics(int index) {
    POINT size = native::screenSize();
    switch (index) {
    case SM_CXSCREEN:
        return size.x;
    case SM_CYSCREEN:
        return size.y;
    default:
        return 0;
    }
}

} // namespace platform
