// SDL backend: native windows, the screen and its display modes, the cursor
// and the clock.
//
// PLATFORM: SDL2 video (X11 here). Windows are SDL windows with OpenGL;
//   child windows are borderless SDL windows placed over their parent.
// LIMITATIONS: a child window does not follow its parent when the user
//   drags the parent, nor is it clipped to it. FillRect draws nothing: the
//   windows show OpenGL content only, which covers the client area each frame.
//   A display mode changes only while a fullscreen window shows it.
// DEPENDENCIES: SDL2 (video), the C++ standard library.
#include "platform/sdl/SdlState.h"

#include "platform/internal/Core.h"
#include "platform/internal/Icon.h"
#include "platform/internal/Input.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <unordered_map>

namespace platform::sdl {
namespace {

std::unordered_map<Uint32, native::Window*>& windowsById() {
    static std::unordered_map<Uint32, native::Window*> windows;
    return windows;
}

std::optional<SDL_DisplayMode>& modeInForce() {
    static std::optional<SDL_DisplayMode> mode;
    return mode;
}

RECT& insets() {
    static RECT frame{0, 0, 0, 0};
    return frame;
}

SDL_Window*& confinedWindow() {
    static SDL_Window* window = nullptr;
    return window;
}

bool startVideo() {
    // Ctrl-C and SIGTERM end the program as usual; a fullscreen window stays
    // up when the focus leaves it.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "platform: no display to use: %s\n", SDL_GetError());
        return false;
    }
    // Without a desktop SDL falls back to its offscreen driver, whose windows
    // nobody sees and whose contexts GLEW (built for GLX) cannot start on:
    // that is no display, unless that driver was asked for by name.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!SDL_GetHint(SDL_HINT_VIDEODRIVER) && driver &&
        (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0)) {
        std::fprintf(stderr, "platform: no display to use: no desktop answered\n");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    // SDL_Quit at exit puts a changed display mode back; a lost display
    // skips it (and every other exit handler).
    std::atexit(SDL_Quit);
    endProgramWhenDisplayIsLost();
    return true;
}

void setFullscreen(native::Window* window, bool fullscreen) {
    if (fullscreen == window->fullscreen) {
        return;
    }
    window->fullscreen = fullscreen;
    if (fullscreen && modeInForce()) {
        SDL_SetWindowDisplayMode(window->sdl, &*modeInForce());
    }
    SDL_SetWindowFullscreen(window->sdl, fullscreen ? SDL_WINDOW_FULLSCREEN : 0);
}

// The window that a confinement belongs to: the focused window's top level,
// else the one whose client area holds the rectangle's centre.
SDL_Window* windowForConfinement(const RECT& rect) {
    HWND hwnd = internal::core().focus;
    if (!internal::findWindow(hwnd)) {
        hwnd = internal::windowAtScreenPoint(
            {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
    }
    while (internal::findWindow(hwnd) && internal::findWindow(hwnd)->parent) {
        hwnd = internal::findWindow(hwnd)->parent;
    }
    const internal::WindowRecord* window = internal::findWindow(hwnd);
    return window && window->native ? window->native->sdl : nullptr;
}

} // namespace

bool videoReady() {
    static bool ready = startVideo();
    return ready;
}

native::Window* windowById(Uint32 id) {
    auto found = windowsById().find(id);
    return found == windowsById().end() ? nullptr : found->second;
}

const std::optional<SDL_DisplayMode>& changedMode() {
    return modeInForce();
}

RECT measuredInsets() {
    return insets();
}

void measureFrame(native::Window* window) {
    int top = 0, left = 0, bottom = 0, right = 0;
    if (!window->framed || window->fullscreen ||
        SDL_GetWindowBordersSize(window->sdl, &top, &left, &bottom, &right) != 0) {
        return;
    }
    RECT measured{left, top, right, bottom};
    insets() = measured;
    internal::nativeFrameChanged(window->handle, measured);
}

} // namespace platform::sdl

namespace platform::native {

namespace {

void showIcon(SDL_Window* window, const OpaqueIcon& icon) {
    auto* pixels = const_cast<BYTE*>(icon.rgba.data()); // SDL only reads them here
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        pixels, icon.width, icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface) {
        SDL_SetWindowIcon(window, surface);
        SDL_FreeSurface(surface);
    }
}

} // namespace

Window* createWindow(const WindowRequest& request) {
    if (!sdl::videoReady()) {
        return nullptr;
    }
    // The visual is chosen with the window: it is the one pixel format offered.
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN;
    flags |= request.framed ? SDL_WINDOW_RESIZABLE : SDL_WINDOW_BORDERLESS;
    if (request.child) {
        flags |= SDL_WINDOW_SKIP_TASKBAR;
    }
    const RECT& c = request.client;
    SDL_Window* sdlWindow = SDL_CreateWindow(
        request.title.c_str(), c.left, c.top, std::max(1, static_cast<int>(c.right - c.left)),
        std::max(1, static_cast<int>(c.bottom - c.top)), flags);
    if (!sdlWindow) {
        std::fprintf(stderr, "platform: cannot create a window: %s\n", SDL_GetError());
        return nullptr;
    }
    if (request.icon) {
        showIcon(sdlWindow, *request.icon);
    }
    auto* window = new Window{sdlWindow, request.handle, request.framed};
    sdl::windowsById()[SDL_GetWindowID(sdlWindow)] = window;
    sdl::setFullscreen(window, request.fullscreen);
    return window;
}

void destroyWindow(Window* window) {
    if (!window) {
        return;
    }
    if (sdl::confinedWindow() == window->sdl) {
        sdl::confinedWindow() = nullptr;
    }
    sdl::windowsById().erase(SDL_GetWindowID(window->sdl));
    SDL_DestroyWindow(window->sdl);
    delete window;
}

void placeWindow(Window* window, const RECT& client, bool fullscreen) {
    sdl::setFullscreen(window, fullscreen);
    if (fullscreen) {
        return;
    }
    SDL_SetWindowPosition(window->sdl, client.left, client.top);
    SDL_SetWindowSize(window->sdl, std::max(1, static_cast<int>(client.right - client.left)),
                      std::max(1, static_cast<int>(client.bottom - client.top)));
}

void showWindow(Window* window, ShowState state) {
    ShowState previous = window->state;
    window->state = state;
    if (state == ShowState::Hidden) {
        SDL_HideWindow(window->sdl);
        return;
    }
    if (previous == ShowState::Hidden) {
        // SDL waits until the window is mapped; by then a window manager has
        // said how wide its frame is. Reading that now lets a move that
        // follows give the outer size it asks for, as on a desktop whose
        // frame is known in advance.
        SDL_ShowWindow(window->sdl);
        SDL_PumpEvents();
        sdl::measureFrame(window);
    }
    if (state == ShowState::Minimized) {
        SDL_MinimizeWindow(window->sdl);
    } else if (previous == ShowState::Minimized) {
        SDL_RestoreWindow(window->sdl);
    }
}

void raiseWindow(Window* window) {
    if (window && window->state != ShowState::Hidden) {
        SDL_RaiseWindow(window->sdl);
    }
}

void setWindowTitle(Window* window, const std::string& title) {
    SDL_SetWindowTitle(window->sdl, title.c_str());
}

RECT frameInsets() {
    return sdl::measuredInsets();
}

POINT screenSize() {
    if (sdl::changedMode()) {
        return {sdl::changedMode()->w, sdl::changedMode()->h};
    }
    SDL_Rect bounds{0, 0, 0, 0};
    if (!sdl::videoReady() || SDL_GetDisplayBounds(0, &bounds) != 0) {
        return {0, 0};
    }
    return {bounds.w, bounds.h};
}

namespace {

std::optional<SDL_DisplayMode> listedMode(int width, int height, int bitsPerPixel) {
    if (!sdl::videoReady()) {
        return std::nullopt;
    }
    for (int i = 0, count = SDL_GetNumDisplayModes(0); i < count; ++i) {
        SDL_DisplayMode mode;
        if (SDL_GetDisplayMode(0, i, &mode) != 0 || mode.w != width || mode.h != height) {
            continue;
        }
        // 24 colour bits are stored in 32-bit pixels.
        int stored = static_cast<int>(SDL_BYTESPERPIXEL(mode.format)) * 8;
        if (stored == bitsPerPixel ||
            static_cast<int>(SDL_BITSPERPIXEL(mode.format)) == bitsPerPixel) {
            return mode;
        }
    }
    return std::nullopt;
}

} // namespace

bool offersDisplayMode(int width, int height, int bitsPerPixel) {
    return listedMode(width, height, bitsPerPixel).has_value();
}

bool applyDisplayMode(int width, int height, int bitsPerPixel) {
    sdl::modeInForce() = listedMode(width, height, bitsPerPixel);
    return sdl::modeInForce().has_value();
}

void restoreDisplayMode() {
    sdl::modeInForce().reset();
}

void setCursorVisible(bool visible) {
    if (sdl::videoReady()) {
        SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
    }
}

void confineCursor(const RECT* rect) {
    if (SDL_Window* previous = sdl::confinedWindow()) {
        SDL_SetWindowMouseRect(previous, nullptr);
        sdl::confinedWindow() = nullptr;
    }
    SDL_Window* window = rect ? sdl::windowForConfinement(*rect) : nullptr;
    if (!window) {
        return;
    }
    int x = 0, y = 0;
    SDL_GetWindowPosition(window, &x, &y);
    SDL_Rect area{rect->left - x, rect->top - y, rect->right - rect->left,
                  rect->bottom - rect->top};
    if (SDL_SetWindowMouseRect(window, &area) == 0) {
        sdl::confinedWindow() = window;
    }
}

void warpCursor(POINT point) {
    if (sdl::videoReady()) {
        SDL_WarpMouseGlobal(point.x, point.y);
    }
}

std::int64_t steadyClockNanoseconds() {
    auto sinceZero = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::nanoseconds>(sinceZero).count();
}

} // namespace platform::native
