// Backend-independent platform core: native input and window changes
// turned into posted messages, with the core's records kept up to date.
#include "platform/internal/Input.h"

#include "platform/api/Messages.h"
#include "platform/internal/Core.h"

namespace platform::internal {
namespace {

// A live, enabled window that can take input.
WindowRecord* inputWindow(HWND hwnd) {
    WindowRecord* window = findWindow(hwnd);
    return window && window->enabled && !window->destroying ? window : nullptr;
}

// F10 is a system key under any modifiers. Alt itself and keys pressed with Alt are too, unless
// Ctrl is held: Alt+F4 is one, Ctrl+Alt+Q is not.
bool isSystemKey(UINT virtualKey, KeyModifiers modifiers) {
    return virtualKey == VK_F10 || ((modifiers.alt || virtualKey == VK_MENU) && !modifiers.ctrl);
}

// Moves the core's idea of the cursor to a client point of a window.
void trackCursor(HWND hwnd, int clientX, int clientY) {
    POINT origin = clientOriginOnScreen(hwnd);
    core().cursor = {origin.x + clientX, origin.y + clientY};
}

} // namespace

void postKey(HWND hwnd, UINT virtualKey, bool down, KeyModifiers modifiers) {
    // Keeps the index inside the key table and rejects 0, which is no key.
    if (virtualKey == 0 || virtualKey > 255) {
        return;
    }
    bool& keyState = core().keysDown[virtualKey];
    // The old state must be read before it is overwritten; it tells a first press from a repeat
    // further down.
    bool wasDown = keyState;
    keyState = down;
    // The key state above is updated even when no window can take the message, so a release over a
    // disabled window does not leave the key stuck down.
    if (!inputWindow(hwnd)) {
        return;
    }
    bool system = isSystemKey(virtualKey, modifiers);
    UINT message = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
    LPARAM flags = 1; // repeat count
    if (modifiers.alt) {
        flags |= KF_ALTDOWN;
    }
    // A first press carries only the repeat count, a repeat adds the previous-down bit, and a
    // release has both this bit and the key-up bit.
    if (wasDown || !down) {
        flags |= KF_PREVIOUSDOWN;
    }
    if (!down) {
        flags |= KF_KEYUP;
    }
    enqueue(hwnd, message, virtualKey, flags);
}

// The state as of the latest native event. Character translation uses a separate table that moves
// only when messages are taken from the queue.
bool isKeyDown(UINT virtualKey) {
    return virtualKey < 256 && core().keysDown[virtualKey];
}

void postMouseMove(HWND hwnd, int clientX, int clientY, WPARAM buttons) {
    if (!inputWindow(hwnd)) {
        return;
    }
    // Must come before queueing, because each message is stamped with the core's cursor position.
    trackCursor(hwnd, clientX, clientY);
    enqueue(hwnd, WM_MOUSEMOVE, buttons, MAKELPARAM(clientX, clientY));
}

void postMouseButton(HWND hwnd, UINT message, int clientX, int clientY, WPARAM buttons) {
    // Only left and right presses and releases pass; any other message number is dropped.
    bool button = message == WM_LBUTTONDOWN || message == WM_LBUTTONUP ||
                  message == WM_RBUTTONDOWN || message == WM_RBUTTONUP;
    if (!button || !inputWindow(hwnd)) {
        return;
    }
    trackCursor(hwnd, clientX, clientY);
    enqueue(hwnd, message, buttons, MAKELPARAM(clientX, clientY));
}

void postCloseRequest(HWND hwnd) {
    // Asks only for a window record, not for an enabled window, so a disabled window can still be
    // asked to close.
    if (findWindow(hwnd)) {
        enqueue(hwnd, WM_CLOSE, 0, 0);
    }
}

void nativeResized(HWND hwnd, int clientWidth, int clientHeight) {
    WindowRecord* window = findWindow(hwnd);
    // A size reported while minimized is ignored, so the stored rectangle survives until the
    // window is restored.
    if (!window || window->sizeState == SizeState::Minimized) {
        return;
    }
    POINT size = clientSize(*window);
    // The size is already on record, for instance when the native side echoes a change the core
    // made. Stopping here avoids a needless message and repaint.
    if (size.x == clientWidth && size.y == clientHeight) {
        return;
    }
    RECT& r = window->rect;
    // The top left corner stays and the frame is added around the client area: left 100, insets of
    // 8 on both sides and a client width of 800 put right at 916.
    r.right = r.left + window->insets.left + clientWidth + window->insets.right;
    r.bottom = r.top + window->insets.top + clientHeight + window->insets.bottom;
    window->needsPaint = true;
    window->needsErase = true;
    enqueue(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(clientWidth, clientHeight));
}

void nativeMoved(HWND hwnd, int clientScreenX, int clientScreenY) {
    WindowRecord* window = findWindow(hwnd);
    if (!window || window->sizeState == SizeState::Minimized) {
        return;
    }
    POINT origin = clientOriginOnScreen(hwnd);
    // The report gives the client corner, the record holds the outer rectangle, so only the
    // difference is applied: from 108 to 158 moves both left and right by 50 and keeps the width.
    int dx = clientScreenX - origin.x;
    int dy = clientScreenY - origin.y;
    if (dx == 0 && dy == 0) {
        return;
    }
    RECT& r = window->rect;
    r = {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
    // The message carries the client corner, which is the new outer corner plus the insets.
    enqueue(hwnd, WM_MOVE, 0, MAKELPARAM(r.left + window->insets.left, r.top + window->insets.top));
}

void nativeMinimized(HWND hwnd) {
    WindowRecord* window = findWindow(hwnd);
    if (!window || window->sizeState == SizeState::Minimized) {
        return;
    }
    // Only a normal window's rectangle is saved; from any other size state the one saved earlier
    // is kept.
    if (window->sizeState == SizeState::Normal) {
        window->normalRect = window->rect;
    }
    window->sizeState = SizeState::Minimized;
    enqueue(hwnd, WM_SIZE, SIZE_MINIMIZED, 0);
}

void nativeRestored(HWND hwnd) {
    WindowRecord* window = findWindow(hwnd);
    if (!window || window->sizeState != SizeState::Minimized) {
        return;
    }
    window->sizeState = SizeState::Normal;
    // The rectangle goes back before the client size is measured, because the message reports the
    // restored size.
    window->rect = window->normalRect;
    window->needsPaint = true;
    window->needsErase = true;
    POINT size = clientSize(*window);
    enqueue(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(size.x, size.y));
}

void nativeFrameChanged(HWND hwnd, RECT insets) {
    WindowRecord* window = findWindow(hwnd);
    if (!window || !isFramed(window->style)) {
        return;
    }
    // The client area is worked out with the old insets, so this has to precede their replacement.
    // It then stays where it is while the frame moves: left 100 with an inset growing from 8 to 10
    // becomes 98. No message is posted.
    RECT client = window->rect;
    client.left += window->insets.left;
    client.top += window->insets.top;
    client.right -= window->insets.right;
    client.bottom -= window->insets.bottom;
    window->insets = insets;
    window->rect = {client.left - insets.left, client.top - insets.top, client.right + insets.right,
                    client.bottom + insets.bottom};
}

void nativeFocusChanged(HWND hwnd) {
    // Null is let through and clears the focus, whereas a disabled or dying window cannot receive
    // it.
    if (hwnd && !inputWindow(hwnd)) {
        return;
    }
    moveFocus(hwnd, true);
}

void nativeFocusLost(HWND hwnd) {
    // Clears the focus only if it is still in this window or one below it. When another window has
    // already received it, a late loss report changes nothing.
    if (isSelfOrDescendant(core().focus, hwnd)) {
        moveFocus(nullptr, true);
    }
}

} // namespace platform::internal
