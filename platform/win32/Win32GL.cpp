// Windows backend: device contexts, pixel formats, WGL contexts, the swap,
// its pacing (refresh rate, visibility, sleeping) and the extension loader.
//
// SUPPORTS: the window's own device context (CS_OWNDC); ChoosePixelFormat,
//   DescribePixelFormat and SetPixelFormat on it; a legacy context from
//   wglCreateContext and a versioned one from wglCreateContextAttribsARB
//   with the caller's attribute list as given (the core's values are WGL's);
//   vertical sync through WGL_EXT_swap_control where the driver has it;
//   SwapBuffers; GLEW.
// LIMITATIONS: requests that the core refuses on every backend (bitmaps,
//   colour index, stereo) are refused here too, although Windows would
//   offer its closest format. Contexts share nothing.
// DEPENDENCIES: opengl32, gdi32, winmm (a 1 ms timer resolution for the
//   pacing sleeps), GLEW built static.
#include "platform/internal/Core.h"

#include <GL/glew.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <thread>

#include "platform/win32/Win32State.h"

#include <mmsystem.h>

namespace platform::win32 {
namespace {

using CreateContextAttribs = ::HGLRC(WINAPI*)(::HDC, ::HGLRC, const int*);
using SwapInterval = ::BOOL(WINAPI*)(int);

template <typename Function> Function extension(const char* name) {
    ::PROC address = ::wglGetProcAddress(name);
    const auto value = reinterpret_cast<std::intptr_t>(address);
    // Some drivers answer small numbers or -1 for a missing function.
    if (value == 0 || value == 1 || value == 2 || value == 3 || value == -1) {
        return nullptr;
    }
    return reinterpret_cast<Function>(reinterpret_cast<void*>(address));
}

::PIXELFORMATDESCRIPTOR nativeDescriptor(const PIXELFORMATDESCRIPTOR& descriptor) {
    ::PIXELFORMATDESCRIPTOR native{};
    native.nSize = sizeof native;
    native.nVersion = 1;
    native.dwFlags = descriptor.dwFlags; // PFD_* values are Windows'
    native.iPixelType = descriptor.iPixelType;
    native.cColorBits = descriptor.cColorBits;
    native.cAlphaBits = descriptor.cAlphaBits;
    native.cAccumBits = descriptor.cAccumBits;
    native.cDepthBits = descriptor.cDepthBits;
    native.cStencilBits = descriptor.cStencilBits;
    native.cAuxBuffers = descriptor.cAuxBuffers;
    native.iLayerType = descriptor.iLayerType;
    return native;
}

// wglCreateContextAttribsARB is found only while a context is current: a
// legacy context of the window serves for the look-up when none is.
CreateContextAttribs createContextAttribs(::HDC dc) {
    if (::wglGetCurrentContext()) {
        return extension<CreateContextAttribs>("wglCreateContextAttribsARB");
    }
    ::HGLRC helper = ::wglCreateContext(dc);
    if (!helper || !::wglMakeCurrent(dc, helper)) {
        if (helper) {
            ::wglDeleteContext(helper);
        }
        return nullptr;
    }
    auto function = extension<CreateContextAttribs>("wglCreateContextAttribsARB");
    ::wglMakeCurrent(nullptr, nullptr);
    ::wglDeleteContext(helper);
    return function;
}

void useFineTimer() {
    static const bool started = [] {
        ::timeBeginPeriod(1);
        std::atexit([] { ::timeEndPeriod(1); });
        return true;
    }();
    (void)started;
}

} // namespace
} // namespace platform::win32

namespace platform::native {

bool acquireDeviceContext(Window* window) {
    if (!window) {
        return false;
    }
    if (!window->dc) {
        window->dc = ::GetDC(window->hwnd);
    }
    return window->dc != nullptr;
}

void releaseDeviceContext(Window* window) {
    // The class's own context stays with the window until it is destroyed:
    // the pixel format and the GL context are bound to it.
    (void)window;
}

int choosePixelFormat(Window* window, const PIXELFORMATDESCRIPTOR& descriptor) {
    if (!window || !window->dc || internal::closestOfferedFormat(descriptor) == 0) {
        return 0;
    }
    const ::PIXELFORMATDESCRIPTOR native = win32::nativeDescriptor(descriptor);
    return ::ChoosePixelFormat(window->dc, &native);
}

bool setPixelFormat(Window* window, int format) {
    ::PIXELFORMATDESCRIPTOR native{};
    if (!window || !window->dc ||
        ::DescribePixelFormat(window->dc, format, sizeof native, &native) == 0) {
        return false;
    }
    return ::SetPixelFormat(window->dc, format, &native) != 0;
}

Context* createLegacyContext(Window* window) {
    ::HGLRC gl = window && window->dc ? ::wglCreateContext(window->dc) : nullptr;
    return gl ? new Context{gl} : nullptr;
}

Context* createContext(Window* window, const ContextRequest& request) {
    if (!window || !window->dc) {
        return nullptr;
    }
    win32::CreateContextAttribs create = win32::createContextAttribs(window->dc);
    if (!create) {
        return nullptr;
    }
    ::HGLRC gl = create(window->dc, nullptr, request.attributes.data());
    return gl ? new Context{gl} : nullptr;
}

bool makeCurrent(Window* window, Context* context) {
    if (!context) {
        return ::wglMakeCurrent(nullptr, nullptr) != 0;
    }
    if (!window || !window->dc || !::wglMakeCurrent(window->dc, context->gl)) {
        return false;
    }
    if (auto swapInterval = win32::extension<win32::SwapInterval>("wglSwapIntervalEXT")) {
        swapInterval(1); // vertical sync where the driver has it
    }
    return true;
}

void deleteContext(Context* context) {
    if (context) {
        ::wglDeleteContext(context->gl);
        delete context;
    }
}

bool swapBuffers(Window* window) {
    return window && window->dc && ::SwapBuffers(window->dc) != 0;
}

unsigned initExtensions() {
    glewExperimental = GL_TRUE;
    return glewInit();
}

int refreshRate(Window* window) {
    (void)window;
    ::DEVMODEW mode{};
    mode.dmSize = sizeof mode;
    if (!::EnumDisplaySettingsW(nullptr, ENUM_CURRENT_SETTINGS, &mode)) {
        return 0;
    }
    // 0 and 1 stand for the hardware's default rate: not known.
    return mode.dmDisplayFrequency > 1 ? static_cast<int>(mode.dmDisplayFrequency) : 0;
}

bool isOnScreen(Window* window) {
    return window && ::IsWindowVisible(window->hwnd) && !::IsIconic(window->hwnd);
}

std::int64_t pacingClockNanoseconds() {
    return steadyClockNanoseconds();
}

void sleepNanoseconds(std::int64_t duration) {
    win32::useFineTimer();
    std::this_thread::sleep_for(std::chrono::nanoseconds(duration));
}

} // namespace platform::native
