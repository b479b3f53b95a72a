// SDL backend (internal): the native window and context records, the lazy
// start of SDL's video subsystem, and the shared lookups of the backend's files.
//
// PLATFORM: SDL2 with its X11 video driver (GLEW needs GLX).
// LIMITATIONS: one display (the primary one) is used.
// DEPENDENCIES: SDL2.
#pragma once

#include "platform/internal/NativeBackend.h"

#include <SDL.h>

#include <optional>

namespace platform::native {

struct Window {
    SDL_Window* sdl;
    HWND handle;
    bool framed;
    bool fullscreen = false;
    ShowState state = ShowState::Hidden;
};

struct Context {
    SDL_GLContext gl;
};

} // namespace platform::native

namespace platform::sdl {

// Starts SDL's video subsystem on first use; false (and one line on standard
// error) when there is no display to use.
bool videoReady();

// From now on a lost connection to the X display ends the program at once,
// with one line on standard error and status 255 (SdlLostDisplay.cpp).
void endProgramWhenDisplayIsLost();

// Calls show(data) with every process forked meanwhile (SDL's box, the
// desktop's dialog program) bound to end when the program ends
// (SdlBoxProcess.cpp); returns what show returns.
int showBoundToProgram(int (*show)(const SDL_MessageBoxData&), const SDL_MessageBoxData& data);

// The window of an SDL window id, or null.
native::Window* windowById(Uint32 id);

// The display mode the program switched to, while it is in force.
const std::optional<SDL_DisplayMode>& changedMode();

// The frame a framed window has, as last measured (all 0 until one was shown).
RECT measuredInsets();
// Measures a framed window's frame and hands a change to the core.
void measureFrame(native::Window* window);

// Whether a window SDL reports minimised was minimised by the window
// manager, not only unmapped (SdlMinimized.cpp).
bool minimizedByDesktop(native::Window* window);

} // namespace platform::sdl
