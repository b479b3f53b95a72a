// Backend-independent platform core: the keyboard focus. Moving it sends
// the focus-loss message to the old window and the focus message to the new
// one at once (or posts them, for a change the user made).
#include "platform/api/WindowServices.h"

#include "platform/internal/Core.h"

namespace platform {
namespace internal {

void moveFocus(HWND to, bool posted) {
    Core& state = core();
    HWND from = state.focus;
    if (from == to) {
        return;
    }
    if (posted) {
        state.focus = to;
        if (findWindow(from)) {
            enqueue(from, WM_KILLFOCUS, reinterpret_cast<WPARAM>(to), 0);
        }
        if (findWindow(to)) {
            enqueue(to, WM_SETFOCUS, reinterpret_cast<WPARAM>(from), 0);
        }
        return;
    }
    if (findWindow(from)) {
        deliver(from, WM_KILLFOCUS, reinterpret_cast<WPARAM>(to), 0);
    }
    state.focus = to;
    if (findWindow(to)) {
        deliver(to, WM_SETFOCUS, reinterpret_cast<WPARAM>(from), 0);
    }
}

bool isSelfOrDescendant(HWND hwnd, HWND ancestor) {
    for (const WindowRecord* window = findWindow(hwnd); window; window = findWindow(hwnd)) {
        if (hwnd == ancestor) {
            return true;
        }
        hwnd = window->parent;
    }
    return false;
}

} // namespace internal

using internal::core;
using internal::findWindow;

HWND SetFocus(HWND hwnd) {
    HWND previous = GetFocus();
    if (hwnd && !findWindow(hwnd)) {
        return nullptr;
    }
    if (hwnd && hwnd != previous) {
        HWND topLevel = hwnd;
        while (findWindow(topLevel)->parent) {
            topLevel = findWindow(topLevel)->parent;
        }
        native::raiseWindow(findWindow(topLevel)->native);
    }
    internal::moveFocus(hwnd, false);
    return previous;
}

HWND GetFocus() {
    return findWindow(core().focus) ? core().focus : nullptr;
}

} // namespace platform
