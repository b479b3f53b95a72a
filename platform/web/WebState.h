// Browser backend (internal): the native window and context records.
//
// PLATFORM: a web page, through Emscripten's HTML5 and WebGL services. The
//   page's canvas (id "canvas") is the one native window that shows
//   anything; the browser paces frames and delivers input between them.
// LIMITATIONS: one canvas: further windows are records without pixels.
// DEPENDENCIES: Emscripten (html5.h, WebGL, Asyncify).
#pragma once

#include "platform/internal/NativeBackend.h"

#include <emscripten/html5.h>

namespace platform::native {

struct Window {
    HWND handle;
    bool canvas; // this record owns the page's canvas
    bool fullscreen = false;
    ShowState state = ShowState::Hidden;
};

struct Context {
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE gl;
};

} // namespace platform::native

namespace platform::web {

// The CSS selector of the page's canvas.
inline constexpr const char* kCanvas = "#canvas";

// The window that owns the canvas, or null.
native::Window* canvasWindow();

// Starts delivering the page's input to the canvas's window (once).
void listenForInput();

} // namespace platform::web
