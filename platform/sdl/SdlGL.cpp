// SDL backend: device contexts, pixel formats, OpenGL contexts, the swap,
// its pacing (refresh rate, visibility, waiting, sleeping) and the
// extension loader.
//
// PLATFORM: SDL2 OpenGL contexts (GLX here) and GLEW.
// LIMITATIONS: each window offers the one pixel format its visual was made
//   with (double-buffered RGB 8/8/8, 24 depth bits). Contexts share nothing.
//   Vertical sync only where the driver offers a swap interval; the core
//   paces the swaps where it does not. A window covered by others counts
//   as on screen; only unmapped or minimised ones do not. The wait for an
//   event blocks in the display connection where SDL's video driver can
//   (X11, Wayland); with the others SDL itself looks every millisecond.
// DEPENDENCIES: SDL2 (video, OpenGL), GLEW, the system's OpenGL library.
#include "platform/sdl/SdlState.h"

#include "platform/internal/Core.h"

#include <GL/glew.h>

#include <chrono>
#include <thread>

namespace platform::native {
namespace {

int sdlContextFlags(int flags) {
    int result = 0;
    if (flags & WGL_CONTEXT_DEBUG_BIT_ARB) {
        result |= SDL_GL_CONTEXT_DEBUG_FLAG;
    }
    if (flags & WGL_CONTEXT_FORWARD_COMPATIBLE_BIT_ARB) {
        result |= SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG;
    }
    return result;
}

int sdlProfile(int profile) {
    switch (profile) {
    case WGL_CONTEXT_CORE_PROFILE_BIT_ARB:
        return SDL_GL_CONTEXT_PROFILE_CORE;
    case WGL_CONTEXT_COMPATIBILITY_PROFILE_BIT_ARB:
        return SDL_GL_CONTEXT_PROFILE_COMPATIBILITY;
    default:
        return 0;
    }
}

// SDL makes a new context current; the Windows services do not, so the
// previous one (or none) is made current again.
Context* createWith(Window* window, int major, int minor, int flags, int profile) {
    SDL_Window* previousWindow = SDL_GL_GetCurrentWindow();
    SDL_GLContext previous = SDL_GL_GetCurrentContext();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, minor);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, flags);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, profile);
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 0);
    SDL_GLContext context = SDL_GL_CreateContext(window->sdl);
    SDL_GL_MakeCurrent(previous ? previousWindow : nullptr, previous);
    return context ? new Context{context} : nullptr;
}

} // namespace

// A legacy context: what SDL makes for version 2.1 without flags or profile.
Context* createLegacyContext(Window* window) {
    return createWith(window, 2, 1, 0, 0);
}

Context* createContext(Window* window, const ContextRequest& request) {
    return createWith(window, request.major, request.minor, sdlContextFlags(request.flags),
                      sdlProfile(request.profile));
}

bool makeCurrent(Window* window, Context* context) {
    if (!context) {
        return SDL_GL_MakeCurrent(nullptr, nullptr) == 0;
    }
    if (!window || SDL_GL_MakeCurrent(window->sdl, context->gl) != 0) {
        return false;
    }
    SDL_GL_SetSwapInterval(1); // vertical sync where the driver has it
    return true;
}

void deleteContext(Context* context) {
    if (context) {
        SDL_GL_DeleteContext(context->gl);
        delete context;
    }
}

bool swapBuffers(Window* window) {
    SDL_GL_SwapWindow(window->sdl);
    return true;
}

unsigned initExtensions() {
    glewExperimental = GL_TRUE;
    return glewInit();
}

int refreshRate(Window* window) {
    SDL_DisplayMode mode{};
    const int display = window ? SDL_GetWindowDisplayIndex(window->sdl) : 0;
    if (SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) != 0) {
        return 0;
    }
    return mode.refresh_rate;
}

bool isOnScreen(Window* window) {
    const Uint32 flags = window ? SDL_GetWindowFlags(window->sdl) : 0;
    return window && (flags & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) == 0;
}

// Where SDL is not started, or a wait with no limit ended without an event
// (an error), this long is slept instead.
constexpr auto kFallbackSleep = std::chrono::milliseconds(250);

void waitForEvent(int timeoutMilliseconds) {
    const bool unlimited = timeoutMilliseconds < 0;
    const auto until =
        std::chrono::steady_clock::now() +
        (unlimited ? kFallbackSleep : std::chrono::milliseconds(timeoutMilliseconds));
    // SDL's -1 is "until an event arrives"; a null event leaves it queued.
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0 &&
        SDL_WaitEventTimeout(nullptr, unlimited ? -1 : timeoutMilliseconds) == 1) {
        return; // an event is pending; the pump takes it
    }
    // Timed out, or SDL could not wait: the rest is slept, so this never spins.
    std::this_thread::sleep_until(until);
}

std::int64_t pacingClockNanoseconds() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void sleepNanoseconds(std::int64_t duration) {
    std::this_thread::sleep_for(std::chrono::nanoseconds(duration));
}

} // namespace platform::native
