// Backend-independent platform core: device contexts, pixel formats,
// rendering contexts, the swap and the extension loader's start.
#include "platform/api/GLContext.h"

#include "platform/api/ClockControl.h"
#include "platform/internal/Core.h"

#include <cstdint>

namespace platform {
namespace internal {

// Answers with the index of the single offered format, or 0 for no match. Only stereo, bitmap
// drawing and the pixel type are looked at; differing colour or depth bits still get format 1.
int closestOfferedFormat(const PIXELFORMATDESCRIPTOR& descriptor) {
    bool stereo = (descriptor.dwFlags & PFD_STEREO) != 0;
    bool bitmap = (descriptor.dwFlags & PFD_DRAW_TO_BITMAP) != 0;
    if (stereo || bitmap || descriptor.iPixelType != PFD_TYPE_RGBA) {
        return 0;
    }
    return 1;
}

// Fields not assigned here stay zero, including the blue shift: blue lies in the lowest byte,
// green 8 bits up and red 16 bits up.
PIXELFORMATDESCRIPTOR offeredFormat() {
    PIXELFORMATDESCRIPTOR format{};
    format.nSize = sizeof format;
    format.nVersion = 1;
    format.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    format.iPixelType = PFD_TYPE_RGBA;
    format.cColorBits = 32;
    format.cRedBits = format.cGreenBits = format.cBlueBits = 8;
    format.cRedShift = 16;
    format.cGreenShift = 8;
    format.cDepthBits = 24;
    format.iLayerType = PFD_MAIN_PLANE;
    return format;
}

} // namespace internal

namespace {

using internal::core;
using internal::findWindow;

// The swap of a window nobody can see rests until the desktop has news, with
// no time limit: the game stands where it was until its window comes back.
constexpr int kUntilAnEvent = -1;
// In nanoseconds, the unit of the refresh period below.
constexpr std::int64_t kSecond = 1'000'000'000;
// Hertz, used when the native side reports no positive rate.
constexpr int kUnknownRefreshRate = 60;

// Both the core's record and the native side have to agree that the window can be seen; the native
// side is asked only once the record says so.
bool isOnScreen(const internal::WindowRecord& window) {
    return window.visible && window.sizeState != internal::SizeState::Minimized &&
           native::isOnScreen(window.native);
}

// Whole nanoseconds per refresh: 60 Hz gives 16,666,666 and 144 Hz gives 6,944,444. The fallback
// also keeps a rate of 0 from becoming a division by zero.
std::int64_t refreshPeriod(native::Window* window) {
    const int rate = native::refreshRate(window);
    return kSecond / (rate > 0 ? rate : kUnknownRefreshRate);
}

// The window of a device context, null for anything else.
internal::WindowRecord* windowOf(HDC dc) {
    const internal::DeviceContextRecord* record = core().deviceContexts.find(dc);
    return record ? findWindow(record->window) : nullptr;
}

// Creating a context, making one current and swapping all go through here, so each of them fails
// until SetPixelFormat has succeeded for the window.
internal::WindowRecord* formattedWindowOf(HDC dc) {
    internal::WindowRecord* window = windowOf(dc);
    return window && window->pixelFormat != 0 ? window : nullptr;
}

// Gives a native context its handle. A failed creation arrives as null and passes through as a
// null handle, leaving no record behind.
HGLRC remember(native::Context* context) {
    if (!context) {
        return nullptr;
    }
    return core().contexts.add(
        std::make_unique<internal::GLContextRecord>(internal::GLContextRecord{context}));
}

// The minor number counts only when the major ones are equal: 4.0 is at least 3.2, while 3.1 is
// not.
bool versionAtLeast(const native::ContextRequest& request, int major, int minor) {
    return request.major > major || (request.major == major && request.minor >= minor);
}

// Reads an attribute list into a request; false on anything the list may not hold.
bool parseAttributes(const int* attributes, native::ContextRequest& request) {
    constexpr int knownFlags = WGL_CONTEXT_DEBUG_BIT_ARB | WGL_CONTEXT_FORWARD_COMPATIBLE_BIT_ARB;
    constexpr int knownProfiles =
        WGL_CONTEXT_CORE_PROFILE_BIT_ARB | WGL_CONTEXT_COMPATIBILITY_PROFILE_BIT_ARB;
    // Entries are name and value pairs ended by a zero name. A null list is valid and leaves the
    // request's defaults standing.
    for (const int* entry = attributes; entry && entry[0] != 0; entry += 2) {
        int value = entry[1];
        switch (entry[0]) {
        case WGL_CONTEXT_MAJOR_VERSION_ARB:
            request.major = value;
            break;
        case WGL_CONTEXT_MINOR_VERSION_ARB:
            request.minor = value;
            break;
        case WGL_CONTEXT_LAYER_PLANE_ARB:
            if (value != 0) {
                return false;
            }
            break;
        case WGL_CONTEXT_FLAGS_ARB:
            if (value & ~knownFlags) {
                return false;
            }
            request.flags = value;
            break;
        case WGL_CONTEXT_PROFILE_MASK_ARB:
            // Exactly one of the two profile bits must be set: none, both or an unknown bit
            // refuses the whole list.
            if (value == 0 || (value & ~knownProfiles) || value == knownProfiles) {
                return false;
            }
            request.profile = value;
            break;
        default:
            return false;
        }
    }
    // Checked after the loop because the attributes may come in any order: the flags can precede
    // the version they depend on. A forward-compatible context needs major version 3 or higher.
    bool forward = (request.flags & WGL_CONTEXT_FORWARD_COMPATIBLE_BIT_ARB) != 0;
    if (request.major < 1 || request.minor < 0 || (forward && request.major < 3)) {
        return false;
    }
    // Profiles exist from 3.2 on; the default there is the core profile.
    if (!versionAtLeast(request, 3, 2)) {
        // Below 3.2 a profile that was asked for is dropped, not refused.
        request.profile = 0;
    } else if (request.profile == 0) {
        request.profile = WGL_CONTEXT_CORE_PROFILE_BIT_ARB;
    }
    return true;
}

// Keeps the pairs as the caller gave them, with the closing zero. A null list becomes a list
// holding just that zero.
std::vector<int> copyAttributes(const int* attributes) {
    std::vector<int> copy;
    const int* entry = attributes;
    for (; entry && entry[0] != 0; entry += 2) {
        copy.push_back(entry[0]);
        copy.push_back(entry[1]);
    }
    copy.push_back(0);
    return copy;
}

} // namespace

HDC GetDC(HWND hwnd) {
    internal::WindowRecord* window = findWindow(hwnd);
    // The native side must grant the context before a handle is made or a use is counted, so a
    // refusal leaves the record unchanged.
    if (!window || !native::acquireDeviceContext(window->native)) {
        return nullptr;
    }
    HDC dc = internal::windowDeviceContext(hwnd);
    // Each successful call is counted here and has to be matched by one ReleaseDC.
    ++findWindow(hwnd)->dcUses;
    return dc;
}

int ReleaseDC(HWND hwnd, HDC dc) {
    internal::WindowRecord* window = findWindow(hwnd);
    // Refuses a context of another window and a release beyond the number of uses, so the native
    // release runs once for each counted use.
    if (!window || !dc || window->dc != dc || window->dcUses == 0) {
        return 0;
    }
    // Only the count goes down. The handle stays in the window's record, and a later GetDC returns
    // the same one.
    --window->dcUses;
    native::releaseDeviceContext(window->native);
    return 1;
}

int ChoosePixelFormat(HDC dc, const PIXELFORMATDESCRIPTOR* descriptor) {
    internal::WindowRecord* window = windowOf(dc);
    if (!window || !descriptor) {
        return 0;
    }
    return native::choosePixelFormat(window->native, *descriptor);
}

bool SetPixelFormat(HDC dc, int format, const PIXELFORMATDESCRIPTOR* descriptor) {
    (void)descriptor; // the index decides, as it does on Windows
    internal::WindowRecord* window = windowOf(dc);
    if (!window || format <= 0) {
        return false;
    }
    // A window's format can be set once. Asking for the same index again succeeds without a native
    // call; any other index fails.
    if (window->pixelFormat != 0) {
        return window->pixelFormat == format;
    }
    if (!native::setPixelFormat(window->native, format)) {
        return false;
    }
    // Stored only after the native side accepted it, so a failed attempt can be repeated with
    // another format.
    window->pixelFormat = format;
    return true;
}

HGLRC wglCreateContext(HDC dc) {
    internal::WindowRecord* window = formattedWindowOf(dc);
    return window ? remember(native::createLegacyContext(window->native)) : nullptr;
}

HGLRC wglCreateContextAttribsARB(HDC dc, HGLRC share, const int* attributes) {
    internal::WindowRecord* window = formattedWindowOf(dc);
    native::ContextRequest request;
    request.attributes = copyAttributes(attributes);
    // The list is checked only for a formatted window and without a share context. The request
    // already holds its raw copy, while parsing fills in the separate fields.
    if (!window || share || !parseAttributes(attributes, request)) {
        return nullptr; // sharing is not offered
    }
    return remember(native::createContext(window->native, request));
}

bool wglMakeCurrent(HDC dc, HGLRC context) {
    internal::Core& state = core();
    // A null context releases the current one. The device context is not looked at, so it may be
    // null or stale.
    if (!context) {
        native::makeCurrent(nullptr, nullptr);
        state.currentContext = nullptr;
        state.currentDC = nullptr;
        return true;
    }
    internal::WindowRecord* window = formattedWindowOf(dc);
    const internal::GLContextRecord* record = state.contexts.find(context);
    // On failure the method returns before the recorded context and device context change, so they
    // keep their earlier values.
    if (!window || !record || !native::makeCurrent(window->native, record->native)) {
        return false;
    }
    state.currentContext = context;
    state.currentDC = dc;
    return true;
}

HGLRC wglGetCurrentContext() {
    return core().currentContext;
}

bool wglDeleteContext(HGLRC context) {
    internal::Core& state = core();
    const internal::GLContextRecord* record = state.contexts.find(context);
    if (!record) {
        return false;
    }
    // The context is released before it is deleted, so the core never goes on naming a current
    // context whose record is gone.
    if (state.currentContext == context) {
        wglMakeCurrent(nullptr, nullptr);
    }
    // The native context is deleted first because its pointer is read from the record that the
    // next line erases.
    native::deleteContext(record->native);
    state.contexts.erase(context);
    return true;
}

bool SwapBuffers(HDC dc) {
    internal::WindowRecord* window = formattedWindowOf(dc);
    if (!window) {
        return false;
    }
    // Tested before visibility: with a fixed clock step a hidden window still swaps and never
    // waits, so the program keeps running without anyone looking at it.
    if (fixedClockStepInUse()) {
        return native::swapBuffers(window->native); // the program paces its own frames
    }
    if (!isOnScreen(*window)) {
        // Nothing to present: rest until the desktop has news (the window
        // shown again, a key, a close request wakes it at once).
        native::waitForEvent(kUntilAnEvent);
        // The rest may have lasted any length of time, so the pacer drops what it knew instead of
        // counting the rest as a frame.
        window->pacer.forget();
        return true;
    }
    // The result is kept because pacing comes after the swap, and it does so even when the swap
    // failed.
    const bool swapped = native::swapBuffers(window->native);
    window->pacer.afterSwap(refreshPeriod(window->native));
    return swapped;
}

unsigned InitGLExtensions() {
    return native::initExtensions();
}

} // namespace platform
