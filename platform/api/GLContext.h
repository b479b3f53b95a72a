// Platform OpenGL services: device contexts, pixel formats, rendering
// contexts (legacy and versioned from an attribute list), the buffer swap,
// and the start of the extension loader.
//
// Rules a caller may rely on:
// - GetDC gives the device context of a window's client area; release it
//   with ReleaseDC. Each window has one, so GetDC returns the same handle
//   until the window is destroyed.
// - A window has one pixel format for its life: SetPixelFormat with another
//   index after the first fails. ChoosePixelFormat answers 0 when no format
//   comes close to the descriptor (a bitmap or colour-index request, say).
// - wglCreateContext makes a legacy context; wglCreateContextAttribsARB a
//   context of the version and flags the list asks for (no profile attribute:
//   the default profile, core for 3.2 and later), sharing with no other; it
//   fails on an attribute it does not know and on a version the driver lacks.
// - wglMakeCurrent(nullptr, nullptr) makes no context current. A context
//   that is deleted while current stops being current first.
// - wglGetCurrentContext answers the context that wglMakeCurrent last made
//   current on this platform (null when none). Handles are never reused, so
//   a caller may tell contexts apart by them; a context made current
//   outside the platform (straight through the backend's library) is not
//   seen.
// - SwapBuffers presents the back buffer, waiting for the display's vertical
//   sync where it has one. It never returns sooner than one refresh period
//   of the display (60 Hz when the rate is unknown) after the previous swap
//   of the window returned: where the driver did not wait, it sleeps the
//   rest of the period, so a frame loop never runs faster than the display.
//   While the window cannot be seen (hidden, minimised, unmapped by the
//   desktop) it presents nothing and rests, with no time limit, until a
//   native event arrives (the window shown again, a key, a close request):
//   a frame loop stands still meanwhile and goes on where it stood. A
//   program that hides its own window and wants to go on drawing must
//   show it again first. With the clock's fixed-step mode in force (ClockControl.h) it
//   only presents: such a program paces its frames itself.
// - InitGLExtensions switches on glewExperimental and runs glewInit with the
//   current context; it returns glewInit's result (0 on success). OpenGL
//   entry points beyond 1.1 may be called only after it succeeded.
#pragma once

#include "platform/api/WinTypes.h"

namespace platform {

// A pixel-format descriptor, 40 bytes, field for field as the framework fills it.
struct PIXELFORMATDESCRIPTOR {
    WORD nSize;
    WORD nVersion;
    DWORD dwFlags;
    BYTE iPixelType;
    BYTE cColorBits;
    BYTE cRedBits;
    BYTE cRedShift;
    BYTE cGreenBits;
    BYTE cGreenShift;
    BYTE cBlueBits;
    BYTE cBlueShift;
    BYTE cAlphaBits;
    BYTE cAlphaShift;
    BYTE cAccumBits;
    BYTE cAccumRedBits;
    BYTE cAccumGreenBits;
    BYTE cAccumBlueBits;
    BYTE cAccumAlphaBits;
    BYTE cDepthBits;
    BYTE cStencilBits;
    BYTE cAuxBuffers;
    BYTE iLayerType;
    BYTE bReserved;
    DWORD dwLayerMask;
    DWORD dwVisibleMask;
    DWORD dwDamageMask;
};
static_assert(sizeof(PIXELFORMATDESCRIPTOR) == 40);

constexpr DWORD PFD_DOUBLEBUFFER = 0x00000001;
constexpr DWORD PFD_STEREO = 0x00000002;
constexpr DWORD PFD_DRAW_TO_WINDOW = 0x00000004;
constexpr DWORD PFD_DRAW_TO_BITMAP = 0x00000008;
constexpr DWORD PFD_SUPPORT_GDI = 0x00000010;
constexpr DWORD PFD_SUPPORT_OPENGL = 0x00000020;
constexpr DWORD PFD_DEPTH_DONTCARE = 0x20000000;
constexpr DWORD PFD_DOUBLEBUFFER_DONTCARE = 0x40000000;
constexpr BYTE PFD_TYPE_RGBA = 0;
constexpr BYTE PFD_TYPE_COLORINDEX = 1;
constexpr BYTE PFD_MAIN_PLANE = 0;

// Attribute names and values of wglCreateContextAttribsARB's list: pairs of
// name and value, ended by a 0 name.
constexpr int WGL_CONTEXT_MAJOR_VERSION_ARB = 0x2091;
constexpr int WGL_CONTEXT_MINOR_VERSION_ARB = 0x2092;
constexpr int WGL_CONTEXT_LAYER_PLANE_ARB = 0x2093;
constexpr int WGL_CONTEXT_FLAGS_ARB = 0x2094;
constexpr int WGL_CONTEXT_PROFILE_MASK_ARB = 0x9126;
constexpr int WGL_CONTEXT_DEBUG_BIT_ARB = 0x0001;
constexpr int WGL_CONTEXT_FORWARD_COMPATIBLE_BIT_ARB = 0x0002;
constexpr int WGL_CONTEXT_CORE_PROFILE_BIT_ARB = 0x0001;
constexpr int WGL_CONTEXT_COMPATIBILITY_PROFILE_BIT_ARB = 0x0002;

// Null for a handle that is not a live window.
HDC GetDC(HWND hwnd);
// 1 when released, 0 when dc is not hwnd's device context.
int ReleaseDC(HWND hwnd, HDC dc);

// The index (from 1) of the format closest to the descriptor; 0 when none.
int ChoosePixelFormat(HDC dc, const PIXELFORMATDESCRIPTOR* descriptor);
bool SetPixelFormat(HDC dc, int format, const PIXELFORMATDESCRIPTOR* descriptor);

// Contexts need a pixel format set on the device context's window.
HGLRC wglCreateContext(HDC dc);
HGLRC wglCreateContextAttribsARB(HDC dc, HGLRC share, const int* attributes);
bool wglMakeCurrent(HDC dc, HGLRC context);
HGLRC wglGetCurrentContext();
bool wglDeleteContext(HGLRC context);

bool SwapBuffers(HDC dc);

// glewExperimental = true, then glewInit(); its result.
unsigned InitGLExtensions();

} // namespace platform
