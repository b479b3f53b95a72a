// Backend-independent platform core: window geometry. The core's helpers
// (client sizes and rectangles on the screen, the window under a point,
// frames, moving a record and its native window with the messages that
// follow) and the services on them (positions and sizes, the desktop,
// coordinate mapping and the frame a style adds).
#include "platform/api/WindowServices.h"

#include "platform/internal/Core.h"

#include <algorithm>

namespace platform {
namespace internal {

// The window rectangle less its frame insets. With insets {4, 24, 4, 4} a 648 by 508 window has a
// 640 by 480 client area; a window smaller than its frame gives 0, not a negative size. A
// minimized window has no client area, whatever its rectangle says.
POINT clientSize(const WindowRecord& window) {
    if (window.sizeState == SizeState::Minimized) {
        return {0, 0};
    }
    const RECT& r = window.rect;
    const RECT& f = window.insets;
    return {std::max(0, r.right - r.left - f.left - f.right),
            std::max(0, r.bottom - r.top - f.top - f.bottom)};
}

// A window's rectangle is relative to its parent's client area, so the origins are summed up the
// parent chain. The recursion ends with {0, 0} at a null or unknown handle. A parent at (100, 100)
// with insets 4 and 24 puts the client origin of an unframed child at (10, 10) on (114, 134).
POINT clientOriginOnScreen(HWND hwnd) {
    const WindowRecord* window = findWindow(hwnd);
    if (!window) {
        return {0, 0};
    }
    POINT parentOrigin = clientOriginOnScreen(window->parent);
    return {parentOrigin.x + window->rect.left + window->insets.left,
            parentOrigin.y + window->rect.top + window->insets.top};
}

RECT clientRectOnScreen(HWND hwnd) {
    const WindowRecord* window = findWindow(hwnd);
    POINT origin = clientOriginOnScreen(hwnd);
    POINT size = window ? clientSize(*window) : POINT{0, 0};
    return {origin.x, origin.y, origin.x + size.x, origin.y + size.y};
}

RECT screenRect() {
    POINT size = native::screenSize();
    return {0, 0, size.x, size.y};
}

namespace {

bool isShownWithAncestors(HWND hwnd) {
    // One hidden or minimized ancestor is enough to hide the window, even if its own visible flag
    // is set.
    for (const WindowRecord* window = findWindow(hwnd); window;
         window = findWindow(window->parent)) {
        if (!window->visible || window->sizeState == SizeState::Minimized) {
            return false;
        }
    }
    return true;
}

// The right and bottom edges are outside: a rectangle from 0 to 10 holds 9 but not 10, and an
// empty one holds nothing.
bool contains(const RECT& rect, POINT point) {
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top &&
           point.y < rect.bottom;
}

} // namespace

HWND windowAtScreenPoint(POINT point) {
    const auto& windows = core().windows;
    // The table is walked from its end, so where windows overlap the later entry wins. Disabled
    // windows are passed over and the search goes on to those below.
    for (auto entry = std::make_reverse_iterator(windows.end());
         entry != std::make_reverse_iterator(windows.begin()); ++entry) {
        HWND hwnd = entry->first;
        if (entry->second->enabled && isShownWithAncestors(hwnd) &&
            contains(clientRectOnScreen(hwnd), point)) {
            return hwnd;
        }
    }
    return nullptr;
}

// A child never counts as framed, even with frame bits in its style. Insets, the native window and
// AdjustWindowRect all go by this one test, so they agree.
bool isFramed(DWORD style) {
    return (style & (WS_DLGFRAME | WS_THICKFRAME)) != 0 && (style & WS_CHILD) == 0;
}

// True only for a popup that covers the whole of a display mode that has been set. At 800 by 600,
// {0, 0, 800, 600} qualifies and {0, 0, 800, 599} does not.
bool coversChangedScreen(const WindowRecord& window) {
    const auto& mode = core().displayMode;
    if (!mode || (window.style & WS_CHILD) || !(window.style & WS_POPUP)) {
        return false;
    }
    const RECT& r = window.rect;
    return r.left <= 0 && r.top <= 0 && r.right >= mode->x && r.bottom >= mode->y;
}

void sendGeometryMessages(HWND hwnd) {
    const WindowRecord* window = findWindow(hwnd);
    if (!window) {
        return;
    }
    LPARAM origin =
        MAKELPARAM(window->rect.left + window->insets.left, window->rect.top + window->insets.top);
    deliver(hwnd, WM_MOVE, 0, origin);
    // The WM_MOVE handler may destroy or resize the window, so the record is looked up again and
    // the size is read only now.
    window = findWindow(hwnd);
    if (!window) {
        return;
    }
    WPARAM kind = window->sizeState == SizeState::Minimized ? SIZE_MINIMIZED : SIZE_RESTORED;
    POINT size = clientSize(*window);
    deliver(hwnd, WM_SIZE, kind, MAKELPARAM(size.x, size.y));
}

void placeNative(HWND hwnd) {
    // A child's screen position depends on its ancestors, so the native windows of the whole
    // subtree are placed again, parents before children.
    for (HWND member : subtreeOf(hwnd)) {
        const WindowRecord* window = findWindow(member);
        native::placeWindow(window->native, clientRectOnScreen(member),
                            coversChangedScreen(*window));
    }
}

// Changes the record first, then the native windows, and sends messages last, so a handler sees
// the new geometry. Only real changes are reported: going from {0, 0, 100, 100} to {10, 0, 110,
// 100} sends WM_MOVE but no WM_SIZE.
void setWindowRect(HWND hwnd, const RECT& rect) {
    WindowRecord* window = findWindow(hwnd);
    if (!window) {
        return;
    }
    if (window->sizeState == SizeState::Minimized) {
        window->normalRect = rect; // takes effect when restored
        return;
    }
    // The old client area must be taken before the rectangle is overwritten, or there is nothing
    // to compare with.
    RECT oldClient = clientRectOnScreen(hwnd);
    POINT oldOrigin{window->rect.left + window->insets.left, window->rect.top + window->insets.top};
    window->rect = rect;
    window->sizeState = SizeState::Normal;
    placeNative(hwnd);
    RECT newClient = clientRectOnScreen(hwnd);
    POINT newOrigin{rect.left + window->insets.left, rect.top + window->insets.top};
    if (newOrigin.x != oldOrigin.x || newOrigin.y != oldOrigin.y) {
        deliver(hwnd, WM_MOVE, 0, MAKELPARAM(newOrigin.x, newOrigin.y));
    }
    bool resized = newClient.right - newClient.left != oldClient.right - oldClient.left ||
                   newClient.bottom - newClient.top != oldClient.bottom - oldClient.top;
    // The WM_MOVE handler may have destroyed the window. From the first message on, only the
    // handle and local copies are used, not the record pointer.
    if (resized && findWindow(hwnd)) {
        deliver(hwnd, WM_SIZE, SIZE_RESTORED,
                MAKELPARAM(newClient.right - newClient.left, newClient.bottom - newClient.top));
    }
}

std::vector<HWND> subtreeOf(HWND hwnd) {
    std::vector<HWND> members;
    if (!findWindow(hwnd)) {
        return members;
    }
    members.push_back(hwnd);
    // A breadth-first walk over a list that grows as it is read, hence the index: push_back would
    // invalidate iterators. The window itself comes first and each parent precedes its children;
    // DestroyWindow relies on this order. A dead handle gives an empty list.
    for (std::size_t next = 0; next < members.size(); ++next) {
        for (const auto& [handle, window] : core().windows) {
            if (window->parent == members[next]) {
                members.push_back(handle);
            }
        }
    }
    return members;
}

} // namespace internal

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
    // The flags are set before the move because its messages may destroy the window and leave this
    // pointer dangling.
    if (repaint) {
        window->needsPaint = true;
        window->needsErase = true;
    }
    internal::setWindowRect(hwnd, {x, y, x + std::max(0, width), y + std::max(0, height)});
    return true;
}

bool GetWindowRect(HWND hwnd, RECT* rect) {
    // Null is refused here, although isWindowOrDesktop takes it for the desktop.
    if (!rect || !isWindowOrDesktop(hwnd) || !hwnd) {
        return false;
    }
    if (isDesktop(hwnd)) {
        *rect = internal::screenRect();
        return true;
    }
    const internal::WindowRecord* window = findWindow(hwnd);
    // Only the parent's client origin is added, since the result includes the window's own frame.
    // Without a parent the origin is {0, 0} and the rectangle is already in screen coordinates.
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

// Shifts the points by the difference of the two client origins. From an origin of (100, 50) to
// one of (30, 20) the shift is (70, 30), so (5, 5) becomes (75, 35). The shift is also returned,
// packed into 16-bit halves, so 0 can mean either a bad handle or no shift.
int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count) {
    if (!isWindowOrDesktop(from) || !isWindowOrDesktop(to)) {
        return 0;
    }
    POINT fromOrigin = internal::clientOriginOnScreen(from);
    POINT toOrigin = internal::clientOriginOnScreen(to);
    int dx = fromOrigin.x - toOrigin.x;
    int dy = fromOrigin.y - toOrigin.y;
    for (UINT i = 0; points && i < count; ++i) {
        points[i].x += dx;
        points[i].y += dy;
    }
    return static_cast<int>(static_cast<DWORD>(MAKELPARAM(dx, dy)));
}

// The reverse of clientSize: grows a client rectangle to the window rectangle around it. With
// insets {4, 24, 4, 4}, {0, 0, 640, 480} becomes {-4, -24, 644, 484}. An unframed style leaves it
// unchanged.
bool AdjustWindowRect(RECT* rect, DWORD style, bool menu) {
    (void)menu; // there are no menu bars
    if (!rect) {
        return false;
    }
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
