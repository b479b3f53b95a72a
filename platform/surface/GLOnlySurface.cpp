// Native surface services shared by the backends whose windows show OpenGL
// content only (sdl, web).
// SUPPORTS: a device context per window, which is the window itself; the
//   one pixel format the core offers; background fills, which do nothing
//   because every frame covers the whole client area with OpenGL.
// LIMITATIONS: no drawing other than OpenGL's; no choice among formats (the
//   GL context's attributes decide what the driver gives).
// DEPENDENCIES: the platform core only.
#include "platform/internal/Core.h"
#include "platform/internal/NativeBackend.h"

namespace platform::native {

bool acquireDeviceContext(Window* window) {
    return window != nullptr;
}

void releaseDeviceContext(Window* window) {
    (void)window;
}

int choosePixelFormat(Window* window, const PIXELFORMATDESCRIPTOR& descriptor) {
    (void)window;
    return internal::closestOfferedFormat(descriptor);
}

bool setPixelFormat(Window* window, int format) {
    return window && format == 1;
}

void fillRect(HDC dc, HWND window, const RECT& rect, COLORREF color) {
    (void)dc;
    (void)window;
    (void)rect;
    (void)color;
}

} // namespace platform::native
