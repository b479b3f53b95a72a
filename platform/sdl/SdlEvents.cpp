// SDL backend: SDL events turned into posted messages.
//
// PLATFORM: SDL2 events. Keys become Windows virtual-key codes: letters and
//   digits by the key's character (by its position where the layout has no
//   Latin one), every other key by its position on a US keyboard.
// LIMITATIONS: the keypad always reads as with Num Lock on; keys SDL does
//   not know give no message. Input arrives only for windows SDL reports it for.
//   Of the mouse buttons, the left and the right one give messages; the
//   middle one, the others and the wheel give none: nothing reads them.
// DEPENDENCIES: SDL2 (events, keyboard, mouse).
#include "platform/sdl/SdlState.h"

#include "platform/api/Messages.h"
#include "platform/internal/Input.h"

namespace platform::sdl {
namespace {

struct KeyEntry {
    SDL_Scancode scancode;
    UINT virtualKey;
};

constexpr KeyEntry kKeyTable[] = {
    {SDL_SCANCODE_RETURN, VK_RETURN},
    {SDL_SCANCODE_ESCAPE, VK_ESCAPE},
    {SDL_SCANCODE_BACKSPACE, VK_BACK},
    {SDL_SCANCODE_TAB, VK_TAB},
    {SDL_SCANCODE_SPACE, VK_SPACE},
    {SDL_SCANCODE_LSHIFT, VK_SHIFT},
    {SDL_SCANCODE_RSHIFT, VK_SHIFT},
    {SDL_SCANCODE_LCTRL, VK_CONTROL},
    {SDL_SCANCODE_RCTRL, VK_CONTROL},
    {SDL_SCANCODE_LALT, VK_MENU},
    {SDL_SCANCODE_RALT, VK_MENU},
    {SDL_SCANCODE_LGUI, VK_LWIN},
    {SDL_SCANCODE_RGUI, VK_RWIN},
    {SDL_SCANCODE_APPLICATION, VK_APPS},
    {SDL_SCANCODE_CAPSLOCK, VK_CAPITAL},
    {SDL_SCANCODE_PAUSE, VK_PAUSE},
    {SDL_SCANCODE_PAGEUP, VK_PRIOR},
    {SDL_SCANCODE_PAGEDOWN, VK_NEXT},
    {SDL_SCANCODE_END, VK_END},
    {SDL_SCANCODE_HOME, VK_HOME},
    {SDL_SCANCODE_LEFT, VK_LEFT},
    {SDL_SCANCODE_UP, VK_UP},
    {SDL_SCANCODE_RIGHT, VK_RIGHT},
    {SDL_SCANCODE_DOWN, VK_DOWN},
    {SDL_SCANCODE_SELECT, VK_SELECT},
    {SDL_SCANCODE_PRINTSCREEN, VK_SNAPSHOT},
    {SDL_SCANCODE_INSERT, VK_INSERT},
    {SDL_SCANCODE_DELETE, VK_DELETE},
    {SDL_SCANCODE_KP_0, VK_NUMPAD0},
    {SDL_SCANCODE_KP_1, VK_NUMPAD0 + 1},
    {SDL_SCANCODE_KP_2, VK_NUMPAD0 + 2},
    {SDL_SCANCODE_KP_3, VK_NUMPAD0 + 3},
    {SDL_SCANCODE_KP_4, VK_NUMPAD0 + 4},
    {SDL_SCANCODE_KP_5, VK_NUMPAD0 + 5},
    {SDL_SCANCODE_KP_6, VK_NUMPAD0 + 6},
    {SDL_SCANCODE_KP_7, VK_NUMPAD0 + 7},
    {SDL_SCANCODE_KP_8, VK_NUMPAD0 + 8},
    {SDL_SCANCODE_KP_9, VK_NUMPAD9},
    {SDL_SCANCODE_KP_MULTIPLY, VK_MULTIPLY},
    {SDL_SCANCODE_KP_PLUS, VK_ADD},
    {SDL_SCANCODE_KP_MINUS, VK_SUBTRACT},
    {SDL_SCANCODE_KP_PERIOD, VK_DECIMAL},
    {SDL_SCANCODE_KP_DIVIDE, VK_DIVIDE},
    {SDL_SCANCODE_KP_ENTER, VK_RETURN},
    {SDL_SCANCODE_NUMLOCKCLEAR, VK_NUMLOCK},
    {SDL_SCANCODE_SCROLLLOCK, VK_SCROLL},
    {SDL_SCANCODE_SEMICOLON, VK_OEM_1},
    {SDL_SCANCODE_EQUALS, VK_OEM_PLUS},
    {SDL_SCANCODE_COMMA, VK_OEM_COMMA},
    {SDL_SCANCODE_MINUS, VK_OEM_MINUS},
    {SDL_SCANCODE_PERIOD, VK_OEM_PERIOD},
    {SDL_SCANCODE_SLASH, VK_OEM_2},
    {SDL_SCANCODE_GRAVE, VK_OEM_3},
    {SDL_SCANCODE_LEFTBRACKET, VK_OEM_4},
    {SDL_SCANCODE_BACKSLASH, VK_OEM_5},
    {SDL_SCANCODE_RIGHTBRACKET, VK_OEM_6},
    {SDL_SCANCODE_APOSTROPHE, VK_OEM_7},
};

UINT virtualKeyOf(const SDL_Keysym& key) {
    if (key.sym >= SDLK_a && key.sym <= SDLK_z) {
        return static_cast<UINT>('A' + (key.sym - SDLK_a));
    }
    if (key.sym >= SDLK_0 && key.sym <= SDLK_9) {
        return static_cast<UINT>('0' + (key.sym - SDLK_0));
    }
    // Keypad digits by their character too: a key mapped by a tool may have no scancode.
    if (key.sym >= SDLK_KP_1 && key.sym <= SDLK_KP_9) {
        return VK_NUMPAD0 + 1 + static_cast<UINT>(key.sym - SDLK_KP_1);
    }
    if (key.sym == SDLK_KP_0) {
        return VK_NUMPAD0;
    }
    SDL_Scancode code = key.scancode;
    if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12) {
        return VK_F1 + (code - SDL_SCANCODE_F1);
    }
    if (code >= SDL_SCANCODE_F13 && code <= SDL_SCANCODE_F24) {
        return VK_F12 + 1 + (code - SDL_SCANCODE_F13);
    }
    for (const KeyEntry& entry : kKeyTable) {
        if (entry.scancode == code) {
            return entry.virtualKey;
        }
    }
    // Letters and digits of a layout without Latin characters: by position.
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) {
        return static_cast<UINT>('A' + (code - SDL_SCANCODE_A));
    }
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9) {
        return static_cast<UINT>('1' + (code - SDL_SCANCODE_1));
    }
    return code == SDL_SCANCODE_0 ? '0' : 0;
}

HWND handleOf(Uint32 windowId) {
    native::Window* window = windowById(windowId);
    return window ? window->handle : nullptr;
}

WPARAM buttonsOf(Uint32 mouseState) {
    WPARAM buttons = 0;
    if (mouseState & SDL_BUTTON_LMASK) {
        buttons |= MK_LBUTTON;
    }
    if (mouseState & SDL_BUTTON_RMASK) {
        buttons |= MK_RBUTTON;
    }
    if (mouseState & SDL_BUTTON_MMASK) {
        buttons |= MK_MBUTTON;
    }
    SDL_Keymod modifiers = SDL_GetModState();
    if (modifiers & KMOD_SHIFT) {
        buttons |= MK_SHIFT;
    }
    if (modifiers & KMOD_CTRL) {
        buttons |= MK_CONTROL;
    }
    return buttons;
}

// The left and right buttons; the buttons held after the change are SDL's
// state with the changed button set or cleared as the event says.
void translateButton(const SDL_MouseButtonEvent& event) {
    const bool down = event.type == SDL_MOUSEBUTTONDOWN;
    UINT message = 0;
    WPARAM bit = 0;
    if (event.button == SDL_BUTTON_LEFT) {
        message = down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
        bit = MK_LBUTTON;
    } else if (event.button == SDL_BUTTON_RIGHT) {
        message = down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
        bit = MK_RBUTTON;
    } else {
        return;
    }
    WPARAM buttons = buttonsOf(SDL_GetMouseState(nullptr, nullptr));
    buttons = down ? (buttons | bit) : (buttons & ~bit);
    internal::postMouseButton(handleOf(event.windowID), message, event.x, event.y, buttons);
}

void translateKey(const SDL_KeyboardEvent& event) {
    UINT virtualKey = virtualKeyOf(event.keysym);
    if (virtualKey == 0) {
        return;
    }
    internal::KeyModifiers modifiers{(event.keysym.mod & KMOD_ALT) != 0,
                                     (event.keysym.mod & KMOD_CTRL) != 0};
    internal::postKey(handleOf(event.windowID), virtualKey, event.type == SDL_KEYDOWN, modifiers);
}

void translateWindowEvent(const SDL_WindowEvent& event) {
    native::Window* window = windowById(event.windowID);
    if (!window) {
        return;
    }
    HWND hwnd = window->handle;
    switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE:
        internal::postCloseRequest(hwnd);
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        internal::nativeResized(hwnd, event.data1, event.data2);
        break;
    case SDL_WINDOWEVENT_MOVED:
        measureFrame(window);
        if (!window->fullscreen) {
            internal::nativeMoved(hwnd, event.data1, event.data2);
        }
        break;
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
        measureFrame(window);
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        // A window that is only hidden (another workspace, unmapped) keeps
        // its size: its frame loop rests in the swap and goes on where it stood.
        if (minimizedByDesktop(window)) {
            internal::nativeMinimized(hwnd);
        }
        break;
    case SDL_WINDOWEVENT_RESTORED:
        internal::nativeRestored(hwnd);
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        internal::nativeFocusChanged(hwnd);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        internal::nativeFocusLost(hwnd);
        break;
    default:
        break;
    }
}

void translate(const SDL_Event& event) {
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        translateKey(event.key);
        break;
    case SDL_MOUSEMOTION:
        internal::postMouseMove(handleOf(event.motion.windowID), event.motion.x, event.motion.y,
                                buttonsOf(event.motion.state));
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        translateButton(event.button);
        break;
    case SDL_WINDOWEVENT:
        translateWindowEvent(event.window);
        break;
    default:
        break; // SDL_QUIT and the rest: the windows' close requests say it all
    }
}

} // namespace
} // namespace platform::sdl

namespace platform::native {

void pumpEvents() {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        return;
    }
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        sdl::translate(event);
    }
}

} // namespace platform::native
