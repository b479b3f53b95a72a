// KrGLWindow: glStart, from the native window to the ready context.
#include "framework/window/KrGLWindow.h"

#include <GL/glew.h> // glewGetErrorString: the loader's own words for its failure

#include <cstdio>

namespace {

constexpr int kBitDepth = 32;
constexpr int kDepthBits = 24;

// The pixel format every OpenGL window asks for: double-buffered RGBA,
// 32 colour bits, 24 depth bits.
platform::PIXELFORMATDESCRIPTOR makePixelFormat() {
    platform::PIXELFORMATDESCRIPTOR pfd{};
    pfd.nSize = sizeof(platform::PIXELFORMATDESCRIPTOR);
    pfd.nVersion = 1;
    pfd.dwFlags =
        platform::PFD_DRAW_TO_WINDOW | platform::PFD_SUPPORT_OPENGL | platform::PFD_DOUBLEBUFFER;
    pfd.iPixelType = platform::PFD_TYPE_RGBA;
    pfd.cColorBits = kBitDepth;
    pfd.cDepthBits = kDepthBits;
    pfd.iLayerType = platform::PFD_MAIN_PLANE;
    return pfd;
}

const platform::PIXELFORMATDESCRIPTOR pfd = makePixelFormat();

// The start's boxes carry fixed texts (a "0" when there is no window); the
// line on standard error says what went wrong and what to do about it.
void sayWhyThereIsNoWindow(bool modeRefused, int width, int height) {
    if (platform::GetSystemMetrics(platform::SM_CXSCREEN) == 0) {
        std::fprintf(stderr, "Cannot start: there is no display to open a window on. Start the "
                             "program from a graphical desktop session (it needs an X display: "
                             "DISPLAY is not set or cannot be reached).\n");
    } else if (modeRefused) {
        std::fprintf(stderr,
                     "Cannot start fullscreen: the display offers no %d x %d mode. Start "
                     "again and answer No to the fullscreen question to play in a window.\n",
                     width, height);
    } else {
        std::fprintf(stderr, "Cannot start: the desktop refused to open a window.\n");
    }
}

} // namespace

int KrGLWindow::glStart(int major, int minor) {
    if (mParent) {
        // A child OpenGL window is always created as a bordered child.
        SetFullscreen(true);
    }
    const bool wantsModeChange = mFullscreen && !mParent;
    if (!InitWindow()) {
        sayWhyThereIsNoWindow(wantsModeChange && !mFullscreen, GetWidth(), GetHeight());
        MsgBox(0, mParent ? "fail init child window" : "fail initwindow", 0);
        return kStartNoWindow;
    }
    int failure = createContext(major, minor);
    if (failure != 0) {
        return failure;
    }
    platform::SetFocus(mHwnd);
    glShowCursor(false);
    mCursorHiddenByStart = true;
    mReady = mInitFunc ? mInitFunc() : false;
    if (mReady) {
        if (mResizeFunc) {
            mResizeFunc(GetWidth(), GetHeight());
        }
        mStartTime = Clock::now();
        // Frames measure from the start, not from the clock's zero point.
        mLastFrameTime = mStartTime;
    }
    return mReady ? 1 : 0;
}

// Device context, pixel format and a current context. 0 on success, else
// the failure's code after its box; what was made is released again.
int KrGLWindow::createContext(int major, int minor) {
    mDC = platform::GetDC(mHwnd);
    if (!mDC) {
        return failStart(-1, "Failed to get dc of window");
    }
    int format = platform::ChoosePixelFormat(mDC, &pfd);
    if (format == 0) {
        return failStart(-2, "Failed to get pixel format");
    }
    if (!platform::SetPixelFormat(mDC, format, &pfd)) {
        return failStart(-3, "Failed to set pixel format");
    }
    if (major > 2) {
        return createVersionedContext(major, minor);
    }
    mContext = platform::wglCreateContext(mDC);
    if (!mContext) {
        return failStart(-4, "Failed to create rendering context");
    }
    if (!platform::wglMakeCurrent(mDC, mContext)) {
        return failStart(-5, "Failed to apply rendering context");
    }
    return 0;
}

// A temporary legacy context lets the extension loader start; the context
// of the requested version then replaces it.
int KrGLWindow::createVersionedContext(int major, int minor) {
    mContext = platform::wglCreateContext(mDC);
    if (!mContext) {
        return failStart(-4, "Failed to create rendering context");
    }
    if (!platform::wglMakeCurrent(mDC, mContext)) {
        return failStart(-5, "Failed to apply rendering context");
    }
    if (unsigned result = platform::InitGLExtensions(); result != 0) {
        std::fprintf(stderr, "Cannot start OpenGL: GLEW could not start: %s\n",
                     reinterpret_cast<const char*>(glewGetErrorString(result)));
        return failStart(-6, "Failed to initialize libglew");
    }
    const int attributes[] = {platform::WGL_CONTEXT_MAJOR_VERSION_ARB,
                              major,
                              platform::WGL_CONTEXT_MINOR_VERSION_ARB,
                              minor,
                              platform::WGL_CONTEXT_FLAGS_ARB,
                              platform::WGL_CONTEXT_FORWARD_COMPATIBLE_BIT_ARB,
                              0,
                              0};
    platform::HGLRC versioned = platform::wglCreateContextAttribsARB(mDC, nullptr, attributes);
    if (!versioned) {
        return failStart(-4, "Failed to create rendering context 3+");
    }
    platform::wglMakeCurrent(nullptr, nullptr);
    platform::wglDeleteContext(mContext);
    mContext = versioned;
    platform::wglMakeCurrent(mDC, mContext);
    return 0;
}

int KrGLWindow::failStart(int code, const char* text) {
    MsgBox(text, "Error", platform::MB_OK | platform::MB_ICONEXCLAMATION);
    releaseContextAndDC();
    return code;
}
