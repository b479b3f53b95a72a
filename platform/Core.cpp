// Backend-independent platform core: the shared state, handles, geometry
// helpers, delivery to window procedures and text conversion for the native side.
#include "platform/internal/Core.h"

#include "platform/Text.h"

#include <algorithm>

namespace platform::internal {

std::uintptr_t nextHandleValue() {
    // Start well above the desktop's handle; step by 4 like real handles do.
    static std::uintptr_t next = 0x1000;
    // Adding before returning makes the first handle 0x1004. The counter lies outside Core, so
    // resetCore does not restart it and a handle from before a reset does not match a later
    // window.
    next += 4;
    return next;
}

Core& core() {
    static Core state;
    return state;
}

void resetCore() {
    Core& state = core();
    // No context may be current while the contexts are deleted, and they go before the windows.
    // The records are still needed here for their native objects, so the state is cleared last.
    native::makeCurrent(nullptr, nullptr);
    for (const auto& [handle, context] : state.contexts) {
        native::deleteContext(context->native);
    }
    for (const auto& [handle, window] : state.windows) {
        native::destroyWindow(window->native);
    }
    if (state.clip) {
        native::confineCursor(nullptr);
    }
    if (state.cursorCounter < 0) {
        native::setCursorVisible(true);
    }
    if (state.displayMode) {
        native::restoreDisplayMode();
    }
    state = Core{};
}

HWND desktopHandle() {
    return reinterpret_cast<HWND>(std::uintptr_t{0x10});
}

WindowRecord* findWindow(HWND hwnd) {
    return hwnd ? core().windows.find(hwnd) : nullptr;
}

// The rectangle less the frame: 400 wide with 8 of frame on each side leaves 384. A frame larger
// than the rectangle gives 0, not a negative size.
POINT clientSize(const WindowRecord& window) {
    if (window.sizeState == SizeState::Minimized) {
        return {0, 0};
    }
    const RECT& r = window.rect;
    const RECT& f = window.insets;
    return {std::max(0, r.right - r.left - f.left - f.right),
            std::max(0, r.bottom - r.top - f.top - f.bottom)};
}

// Each rectangle is relative to its parent's client area, so the origins add up along the parents:
// a parent at 100 with an inset of 8 and a frameless child at 20 put the child's client area at
// 128. The recursion ends at a handle without a record, such as null or the desktop, which counts
// as (0, 0).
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

// One hidden or minimized ancestor hides the window. A handle without a record gives true, so
// callers must pass a live window.
bool isShownWithAncestors(HWND hwnd) {
    for (const WindowRecord* window = findWindow(hwnd); window;
         window = findWindow(window->parent)) {
        if (!window->visible || window->sizeState == SizeState::Minimized) {
            return false;
        }
    }
    return true;
}

bool contains(const RECT& rect, POINT point) {
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top &&
           point.y < rect.bottom;
}

} // namespace

HWND windowAtScreenPoint(POINT point) {
    const auto& windows = core().windows;
    // Goes backwards through the table, so where windows overlap the later entry wins. A disabled
    // window is passed over and the search goes on to the others.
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

// WS_DLGFRAME is one of the two bits of WS_CAPTION, so a caption is enough for a frame while
// WS_BORDER alone is not.
bool isFramed(DWORD style) {
    return (style & (WS_DLGFRAME | WS_THICKFRAME)) != 0 && (style & WS_CHILD) == 0;
}

bool coversChangedScreen(const WindowRecord& window) {
    const auto& mode = core().displayMode;
    if (!mode || (window.style & WS_CHILD) || !(window.style & WS_POPUP)) {
        return false;
    }
    const RECT& r = window.rect;
    return r.left <= 0 && r.top <= 0 && r.right >= mode->x && r.bottom >= mode->y;
}

// Runs the procedure at once, inside the caller. It may destroy windows, so a caller must look its
// record up again afterwards.
LRESULT deliver(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const WindowRecord* window = findWindow(hwnd);
    if (!window || !window->procedure) {
        return 0;
    }
    return window->procedure(hwnd, message, wParam, lParam);
}

void enqueue(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, bool atFront) {
    Core& state = core();
    auto milliseconds = native::wallClockNanoseconds() / 1'000'000;
    MSG msg{hwnd, message, wParam, lParam, static_cast<DWORD>(milliseconds), state.cursor};
    if (atFront) {
        state.queue.push_front(msg);
    } else {
        state.queue.push_back(msg);
    }
}

void dropMessagesOf(HWND hwnd) {
    auto& queue = core().queue;
    std::erase_if(queue, [hwnd](const MSG& msg) { return msg.hwnd == hwnd; });
}

void sendGeometryMessages(HWND hwnd) {
    const WindowRecord* window = findWindow(hwnd);
    if (!window) {
        return;
    }
    LPARAM origin =
        MAKELPARAM(window->rect.left + window->insets.left, window->rect.top + window->insets.top);
    deliver(hwnd, WM_MOVE, 0, origin);
    // The WM_MOVE handler may have destroyed, resized or minimized the window, so the size below
    // is taken from a fresh lookup.
    window = findWindow(hwnd);
    if (!window) {
        return;
    }
    WPARAM kind = window->sizeState == SizeState::Minimized   ? SIZE_MINIMIZED
                  : window->sizeState == SizeState::Maximized ? SIZE_MAXIMIZED
                                                              : SIZE_RESTORED;
    POINT size = clientSize(*window);
    deliver(hwnd, WM_SIZE, kind, MAKELPARAM(size.x, size.y));
}

void moveFocus(HWND to, bool posted) {
    Core& state = core();
    HWND from = state.focus;
    if (from == to) {
        return;
    }
    if (posted) {
        // Posted: the focus changes now, and both windows hear of it later, from the queue.
        state.focus = to;
        if (findWindow(from)) {
            enqueue(from, WM_KILLFOCUS, reinterpret_cast<WPARAM>(to), 0);
        }
        if (findWindow(to)) {
            enqueue(to, WM_SETFOCUS, reinterpret_cast<WPARAM>(from), 0);
        }
        return;
    }
    // Sent: the old window hears first, while state.focus still names it; the new one hears after
    // the change.
    if (findWindow(from)) {
        deliver(from, WM_KILLFOCUS, reinterpret_cast<WPARAM>(to), 0);
    }
    state.focus = to;
    if (findWindow(to)) {
        deliver(to, WM_SETFOCUS, reinterpret_cast<WPARAM>(from), 0);
    }
}

// The record is looked up before the handles are compared, so a window that is gone does not even
// count as itself.
bool isSelfOrDescendant(HWND hwnd, HWND ancestor) {
    for (const WindowRecord* window = findWindow(hwnd); window; window = findWindow(hwnd)) {
        if (hwnd == ancestor) {
            return true;
        }
        hwnd = window->parent;
    }
    return false;
}

std::string toUtf8(const std::u16string& text) {
    if (text.empty()) {
        return {};
    }
    int length = static_cast<int>(text.size());
    // Three bytes per unit are enough: a single unit takes at most 3 bytes in UTF-8, and a
    // surrogate pair, two units, takes 4. A failed conversion returns 0 and so gives an empty
    // text.
    std::string result(3 * text.size(), '\0');
    int written = WideCharToMultiByte(CP_ACP, 0, text.data(), length, result.data(),
                                      static_cast<int>(result.size()), nullptr, nullptr);
    result.resize(static_cast<std::size_t>(std::max(0, written)));
    return result;
}

std::u16string toUtf16(const std::string& text) {
    if (text.empty()) {
        return {};
    }
    int length = static_cast<int>(text.size());
    // UTF-16 needs no more units than UTF-8 has bytes: 4 bytes become at most 2 units when they
    // form one character.
    std::u16string result(text.size(), u'\0');
    int written = MultiByteToWideChar(CP_ACP, 0, text.data(), length, result.data(), length);
    result.resize(static_cast<std::size_t>(std::max(0, written)));
    return result;
}

std::u16string copyText(LPCWSTR text) {
    return text ? std::u16string(text) : std::u16string();
}

} // namespace platform::internal

namespace platform::internal {

void placeNative(HWND hwnd) {
    // Native windows are placed in screen coordinates, so moving a parent means placing its whole
    // subtree again.
    for (HWND member : subtreeOf(hwnd)) {
        const WindowRecord* window = findWindow(member);
        native::placeWindow(window->native, clientRectOnScreen(member),
                            coversChangedScreen(*window));
    }
}

void setWindowRect(HWND hwnd, const RECT& rect) {
    WindowRecord* window = findWindow(hwnd);
    if (!window) {
        return;
    }
    if (window->sizeState == SizeState::Minimized) {
        window->normalRect = rect; // takes effect when restored
        return;
    }
    // The old client area is noted before the record changes, so that WM_MOVE goes out only for a
    // new origin and WM_SIZE only for a new size. Moving a 400 wide window from 100 to 120 sends
    // WM_MOVE only; moving just its left edge there sends both.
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
    // The list is its own work queue: children are appended as they are found and visited in turn,
    // so parents come before their children. An index stays valid when push_back moves the
    // storage.
    for (std::size_t next = 0; next < members.size(); ++next) {
        for (const auto& [handle, window] : core().windows) {
            if (window->parent == members[next]) {
                members.push_back(handle);
            }
        }
    }
    return members;
}

HDC windowDeviceContext(HWND hwnd) {
    WindowRecord* window = findWindow(hwnd);
    if (!window) {
        return nullptr;
    }
    if (!window->dc) {
        window->dc = core().deviceContexts.add(
            std::make_unique<DeviceContextRecord>(DeviceContextRecord{hwnd}));
    }
    return window->dc;
}

} // namespace platform::internal
