// Backend-independent platform core: window positions and sizes, the
// desktop, coordinate mapping and the frame a style adds.
#include "platform/WindowServices.h"

#include "platform/internal/Core.h"

namespace platform {
namespace {

using internal::findWindow;

bool isDesktop(HWND hwnd) {
    return hwnd == internal::desktopHandle();
}

// A live window or the desktop; null stands for the desktop too.
bool isWindowOrDesktop(HWND hwnd) {
    return !hwnd || isDesktop(hwnd) || findWindow(hwnd);
}

} // namespace

bool MoveWindow(HWND hwnd, int x, int y, int width, int height, bool repaint) {
    internal::WindowRecord* window = findWindow(hwnd);
    if (!window) {
        return false;
    }
    // Marked before the move, because setWindowRect runs the window's procedure, which may destroy
    // the window and its record.
    if (repaint) {
        window->needsPaint = true;
        window->needsErase = true;
    }
    internal::setWindowRect(hwnd, {x, y, x + std::max(0, width), y + std::max(0, height)});
    return true;
}

bool SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int width, int height, UINT flags) {
    (void)insertAfter; // windows do not overlap in any way the services report
    const internal::WindowRecord* window = findWindow(hwnd);
    if (!window) {
        return false;
    }
    // A minimized window is described by the rectangle it will be restored to, the one
    // setWindowRect writes for it, so the half that a flag leaves alone comes from there.
    RECT rect =
        window->sizeState == internal::SizeState::Minimized ? window->normalRect : window->rect;
    // Position first, since the size is measured from the new corner: (10, 10, 110, 60) moved to
    // (50, 50) is (50, 50, 150, 100), and sized to 200 by 80 it is (50, 50, 250, 130).
    if (!(flags & SWP_NOMOVE)) {
        rect = {x, y, x + (rect.right - rect.left), y + (rect.bottom - rect.top)};
    }
    if (!(flags & SWP_NOSIZE)) {
        rect.right = rect.left + std::max(0, width);
        rect.bottom = rect.top + std::max(0, height);
    }
    // With both flags set the call is skipped, as setWindowRect would turn a maximized window back
    // to normal.
    if ((flags & (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE)) {
        internal::setWindowRect(hwnd, rect);
    }
    if (flags & SWP_SHOWWINDOW) {
        ShowWindow(hwnd, (flags & SWP_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
    } else if (flags & SWP_HIDEWINDOW) {
        ShowWindow(hwnd, SW_HIDE);
    }
    return true;
}

bool GetWindowRect(HWND hwnd, RECT* rect) {
    // isWindowOrDesktop accepts null as the desktop, so null is refused separately here.
    if (!rect || !isWindowOrDesktop(hwnd) || !hwnd) {
        return false;
    }
    if (isDesktop(hwnd)) {
        *rect = internal::screenRect();
        return true;
    }
    const internal::WindowRecord* window = findWindow(hwnd);
    // The stored rectangle is relative to the parent's client area; without a parent the origin is
    // (0, 0).
    POINT origin = internal::clientOriginOnScreen(window->parent);
    *rect = {origin.x + window->rect.left, origin.y + window->rect.top,
             origin.x + window->rect.right, origin.y + window->rect.bottom};
    return true;
}

bool GetClientRect(HWND hwnd, RECT* rect) {
    if (!rect || !hwnd || !isWindowOrDesktop(hwnd)) {
        return false;
    }
    if (isDesktop(hwnd)) {
        *rect = internal::screenRect();
        return true;
    }
    POINT size = internal::clientSize(*findWindow(hwnd));
    *rect = {0, 0, size.x, size.y};
    return true;
}

HWND GetDesktopWindow() {
    return internal::desktopHandle();
}

HWND GetParent(HWND hwnd) {
    const internal::WindowRecord* window = findWindow(hwnd);
    return window ? window->parent : nullptr;
}

int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count) {
    if (!isWindowOrDesktop(from) || !isWindowOrDesktop(to)) {
        return 0;
    }
    POINT fromOrigin = internal::clientOriginOnScreen(from);
    POINT toOrigin = internal::clientOriginOnScreen(to);
    // With origins (100, 50) and (20, 10) the shift is (80, 40), so point (5, 5) becomes (85, 45).
    // The result packs dx in the low word and dy in the high one; 0 can mean no shift as well as
    // an unknown window.
    int dx = fromOrigin.x - toOrigin.x;
    int dy = fromOrigin.y - toOrigin.y;
    for (UINT i = 0; points && i < count; ++i) {
        points[i].x += dx;
        points[i].y += dy;
    }
    return static_cast<int>(static_cast<DWORD>(MAKELPARAM(dx, dy)));
}

bool AdjustWindowRect(RECT* rect, DWORD style, bool menu) {
    (void)menu; // there are no menu bars
    if (!rect) {
        return false;
    }
    // The reverse of clientSize: a wanted client area grows by the frame. Unframed and child
    // styles leave it as it is.
    if (internal::isFramed(style)) {
        RECT insets = native::frameInsets();
        rect->left -= insets.left;
        rect->top -= insets.top;
        rect->right += insets.right;
        rect->bottom += insets.bottom;
    }
    return true;
}

} // namespace platform
