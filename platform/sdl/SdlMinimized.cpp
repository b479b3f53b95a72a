// SDL backend: whether the window manager has minimised (iconified) a window.
//
// PLATFORM: SDL2's X11 video driver reports every unmap as a minimise, also
//   one that only hides the window (another workspace, a program unmapping
//   it). The window manager's own word decides here: the EWMH hidden state
//   (_NET_WM_STATE_HIDDEN) where it offers that, else the ICCCM iconic state
//   (WM_STATE). Without a window manager nothing minimises.
// LIMITATIONS: with another video driver SDL's report is taken as it is.
// DEPENDENCIES: SDL2 (window-system information), Xlib.
#include "platform/sdl/SdlState.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <vector>

namespace platform::sdl {
namespace {

constexpr long kMostItems = 1024; // a window manager's list of what it supports fits

// The 32-bit items of a window's property (of any type), empty when it has none.
std::vector<long> property(Display* display, ::Window window, const char* name) {
    const Atom atom = XInternAtom(display, name, True);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::vector<long> items;
    if (atom != 0 &&
        XGetWindowProperty(display, window, atom, 0, kMostItems, False, AnyPropertyType, &type,
                           &format, &count, &after, &data) == Success) {
        if (data && format == 32) {
            const long* values = reinterpret_cast<const long*>(data);
            items.assign(values, values + count);
        }
    }
    if (data) {
        XFree(data);
    }
    return items;
}

bool holds(const std::vector<long>& atoms, Atom atom) {
    return atom != 0 &&
           std::find(atoms.begin(), atoms.end(), static_cast<long>(atom)) != atoms.end();
}

// A window manager that offers the EWMH hidden state sets it for a minimised
// window only (a window on another workspace may well be in the ICCCM iconic
// state); the iconic state decides where it does not offer it.
bool managerSaysIconic(Display* display, ::Window window) {
    const Atom hidden = XInternAtom(display, "_NET_WM_STATE_HIDDEN", True);
    if (holds(property(display, DefaultRootWindow(display), "_NET_SUPPORTED"), hidden)) {
        return holds(property(display, window, "_NET_WM_STATE"), hidden);
    }
    const std::vector<long> wmState = property(display, window, "WM_STATE");
    return !wmState.empty() && wmState[0] == IconicState;
}

} // namespace

bool minimizedByDesktop(native::Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window->sdl, &info) || info.subsystem != SDL_SYSWM_X11) {
        return true;
    }
    return managerSaysIconic(info.info.x11.display, info.info.x11.window);
}

} // namespace platform::sdl
