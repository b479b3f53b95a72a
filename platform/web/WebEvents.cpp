// Browser backend: the page's input events turned into posted messages.
//
// PLATFORM: Emscripten's HTML5 event callbacks. Keys are taken on the page's
//   window (wherever the focus is in the page) and become virtual keys as on
//   the desktop (WebKeys.h); the pointer is taken on the canvas; the page
//   gaining and losing the focus is the window's focus.
// LIMITATIONS: the browser delivers events between frames, so they wait here
//   until the next pump hands them to the core, in order. Keys the browser
//   keeps for itself (leaving fullscreen on Escape, its own shortcuts) never
//   arrive. Of the mouse, its moves and its left and right buttons over
//   the canvas are taken (the page keeps the browser's menu off the canvas).
// DEPENDENCIES: Emscripten (html5.h).
#include "platform/web/WebState.h"

#include "platform/api/Messages.h"
#include "platform/internal/Input.h"
#include "platform/web/WebKeys.h"

#include <cstring>
#include <vector>

namespace platform::web {
namespace {

enum class Kind { KeyDown, KeyUp, MouseMove, MouseButton, FocusGained, FocusLost };

struct Pending {
    Kind kind;
    UINT code = 0; // virtual key, or the button's message
    internal::KeyModifiers modifiers{};
    int x = 0, y = 0;
    WPARAM buttons = 0;
};

std::vector<Pending>& pending() {
    static std::vector<Pending> events;
    return events;
}

// Keys the page passes on to the browser: its function keys and shortcuts.
bool browserKeeps(UINT virtualKey, const EmscriptenKeyboardEvent& event) {
    bool functionKey = virtualKey >= VK_F1 && virtualKey <= VK_F12 && virtualKey != VK_F10;
    return functionKey || event.ctrlKey || event.metaKey;
}

EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* event, void*) {
    UINT virtualKey = virtualKeyOf(event->key, event->code);
    if (virtualKey == 0) {
        return EM_FALSE;
    }
    Kind kind = type == EMSCRIPTEN_EVENT_KEYDOWN ? Kind::KeyDown : Kind::KeyUp;
    pending().push_back({kind, virtualKey, {event->altKey != 0, event->ctrlKey != 0}});
    return browserKeeps(virtualKey, *event) ? EM_FALSE : EM_TRUE;
}

WPARAM buttonsOf(const EmscriptenMouseEvent& event) {
    WPARAM buttons = 0;
    buttons |= (event.buttons & 1) ? MK_LBUTTON : 0;
    buttons |= (event.buttons & 2) ? MK_RBUTTON : 0;
    buttons |= (event.buttons & 4) ? MK_MBUTTON : 0;
    buttons |= event.shiftKey ? MK_SHIFT : 0;
    buttons |= event.ctrlKey ? MK_CONTROL : 0;
    return buttons;
}

// The event's point in canvas pixels: the page may show the canvas scaled.
void canvasPoint(const EmscriptenMouseEvent& event, int& x, int& y) {
    int width = 0, height = 0;
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_canvas_element_size(kCanvas, &width, &height);
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    x = cssWidth > 0 ? static_cast<int>(event.targetX * width / cssWidth) : event.targetX;
    y = cssHeight > 0 ? static_cast<int>(event.targetY * height / cssHeight) : event.targetY;
}

EM_BOOL onMouseMove(int, const EmscriptenMouseEvent* event, void*) {
    Pending entry{Kind::MouseMove};
    canvasPoint(*event, entry.x, entry.y);
    entry.buttons = buttonsOf(*event);
    pending().push_back(entry);
    return EM_FALSE;
}

// The left (0) and right (2) buttons; the buttons held after the change
// come with the event.
EM_BOOL onMouseButton(int type, const EmscriptenMouseEvent* event, void*) {
    const bool down = type == EMSCRIPTEN_EVENT_MOUSEDOWN;
    Pending entry{Kind::MouseButton};
    if (event->button == 0) {
        entry.code = down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
    } else if (event->button == 2) {
        entry.code = down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
    } else {
        return EM_FALSE;
    }
    canvasPoint(*event, entry.x, entry.y);
    entry.buttons = buttonsOf(*event);
    pending().push_back(entry);
    return EM_TRUE;
}

EM_BOOL onFocus(int type, const EmscriptenFocusEvent*, void*) {
    pending().push_back({type == EMSCRIPTEN_EVENT_FOCUS ? Kind::FocusGained : Kind::FocusLost});
    return EM_FALSE;
}

// A page that loses the focus never hears of the keys let go meanwhile: the
// keys still down go up first, as the desktop backend does it.
void releaseHeldKeys(HWND hwnd) {
    for (UINT virtualKey = 1; virtualKey < 256; ++virtualKey) {
        if (internal::isKeyDown(virtualKey)) {
            internal::postKey(hwnd, virtualKey, false, {});
        }
    }
}

void deliver(const Pending& event, HWND hwnd) {
    switch (event.kind) {
    case Kind::KeyDown:
    case Kind::KeyUp:
        internal::postKey(hwnd, event.code, event.kind == Kind::KeyDown, event.modifiers);
        break;
    case Kind::MouseMove:
        internal::postMouseMove(hwnd, event.x, event.y, event.buttons);
        break;
    case Kind::MouseButton:
        internal::postMouseButton(hwnd, event.code, event.x, event.y, event.buttons);
        break;
    case Kind::FocusGained:
        internal::nativeFocusChanged(hwnd);
        break;
    case Kind::FocusLost:
        releaseHeldKeys(hwnd);
        internal::nativeFocusLost(hwnd);
        break;
    }
}

} // namespace

void listenForInput() {
    static bool listening = false;
    if (listening) {
        return;
    }
    listening = true;
    const char* page = EMSCRIPTEN_EVENT_TARGET_WINDOW;
    emscripten_set_keydown_callback(page, nullptr, EM_FALSE, onKey);
    emscripten_set_keyup_callback(page, nullptr, EM_FALSE, onKey);
    emscripten_set_focus_callback(page, nullptr, EM_FALSE, onFocus);
    emscripten_set_blur_callback(page, nullptr, EM_FALSE, onFocus);
    emscripten_set_mousemove_callback(kCanvas, nullptr, EM_FALSE, onMouseMove);
    emscripten_set_mousedown_callback(kCanvas, nullptr, EM_FALSE, onMouseButton);
    emscripten_set_mouseup_callback(kCanvas, nullptr, EM_FALSE, onMouseButton);
}

} // namespace platform::web

namespace platform::native {

void pumpEvents() {
    std::vector<web::Pending> events;
    events.swap(web::pending());
    native::Window* window = web::canvasWindow();
    HWND hwnd = window ? window->handle : nullptr;
    for (const web::Pending& event : events) {
        if (hwnd) {
            web::deliver(event, hwnd);
        }
    }
}

} // namespace platform::native
