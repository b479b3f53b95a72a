// The SDL backend on a virtual display: a real window, a real
// forward-compatible OpenGL 3.3 context built from the attribute list the
// framework gives, frames that swap a refresh period apart, and a fullscreen
// mode the display lacks.
#include "SdlTestSupport.h"

#include <GL/glew.h>
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

namespace platform::testing {
namespace {

// What the screen shows at a point, read from the X server, as 0xRRGGBB.
unsigned long screenColor(int x, int y) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        return 0xFFFFFFFFul;
    }
    XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, 1, 1, AllPlanes, ZPixmap);
    unsigned long color = 0xFFFFFFFFul;
    if (image) {
        unsigned long pixel = XGetPixel(image, 0, 0);
        auto channel = [pixel](unsigned long mask) {
            int shift = 0;
            while (mask && !(mask & 1)) {
                mask >>= 1;
                ++shift;
            }
            return (pixel >> shift) & 0xFF;
        };
        color = (channel(image->red_mask) << 16) | (channel(image->green_mask) << 8) |
                channel(image->blue_mask);
        XDestroyImage(image);
    }
    XCloseDisplay(display);
    return color;
}

class SdlWindow : public ::testing::Test {
protected:
    // A small window in a bottom corner, away from the centred windows that
    // other tests on the same display make; the test that reads the screen
    // back has the left corner to itself.
    static constexpr int kWidth = 96, kHeight = 64;
    HWND window = nullptr;
    HDC dc = nullptr;
    int left = 0, top = 0;

    void SetUp() override {
        registerRecordingClass();
        bool readsScreen =
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())
                .starts_with("Frames");
        left = readsScreen ? 8 : GetSystemMetrics(SM_CXSCREEN) - kWidth - 8;
        top = GetSystemMetrics(SM_CYSCREEN) - kHeight - 8;
        window = CreateWindowExW(0, kSdlTestClass, u"platform test", WS_OVERLAPPEDWINDOW, left, top,
                                 kWidth, kHeight, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(window, nullptr) << "is there a display (DISPLAY)?";
        ShowWindow(window, SW_SHOWNORMAL);
        dc = GetDC(window);
        ASSERT_NE(dc, nullptr);
    }

    void TearDown() override {
        wglMakeCurrent(nullptr, nullptr);
        ReleaseDC(window, dc);
        DestroyWindow(window);
    }

    // The framework's road: pixel format, legacy context, the extension
    // loader, then the versioned context from the list.
    HGLRC startContext(const int* attributes) {
        PIXELFORMATDESCRIPTOR pfd{};
        pfd.nSize = 40;
        pfd.nVersion = 1;
        pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
        pfd.cColorBits = 32;
        pfd.cDepthBits = 24;
        int format = ChoosePixelFormat(dc, &pfd);
        EXPECT_NE(format, 0);
        EXPECT_TRUE(SetPixelFormat(dc, format, &pfd));
        HGLRC legacy = wglCreateContext(dc);
        EXPECT_NE(legacy, nullptr);
        EXPECT_TRUE(wglMakeCurrent(dc, legacy));
        EXPECT_EQ(InitGLExtensions(), 0u);
        SDL_GLContext current = SDL_GL_GetCurrentContext();
        HGLRC context = wglCreateContextAttribsARB(dc, nullptr, attributes);
        EXPECT_EQ(SDL_GL_GetCurrentContext(), current) << "creating must not switch contexts";
        wglMakeCurrent(nullptr, nullptr);
        wglDeleteContext(legacy);
        EXPECT_TRUE(wglMakeCurrent(dc, context));
        return context;
    }
};

TEST_F(SdlWindow, ClientAreaHasTheRequestedSizeOnTheScreen) {
    RECT client{}, outer{};
    ASSERT_TRUE(GetClientRect(window, &client));
    ASSERT_TRUE(GetWindowRect(window, &outer));
    // Without a window manager there is no frame: outer and client agree.
    EXPECT_EQ(client.right, kWidth);
    EXPECT_EQ(client.bottom, kHeight);
    EXPECT_EQ(outer.left, left);
    EXPECT_EQ(outer.right - outer.left, kWidth);
    EXPECT_GT(GetSystemMetrics(SM_CXSCREEN), 0);
    EXPECT_GT(GetSystemMetrics(SM_CYSCREEN), 0);
}

TEST_F(SdlWindow, ForwardCompatible33ContextFromTheAttributeList) {
    const int attributes[] = {0x2091, 3, 0x2092, 3, 0x2094, 2, 0, 0};
    HGLRC context = startContext(attributes);
    ASSERT_NE(context, nullptr);

    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    ASSERT_NE(version, nullptr);
    int major = 0, minor = 0;
    ASSERT_EQ(std::sscanf(version, "%d.%d", &major, &minor), 2) << version;
    EXPECT_TRUE(major > 3 || (major == 3 && minor >= 3)) << version;
    GLint flags = 0, profile = 0;
    glGetIntegerv(GL_CONTEXT_FLAGS, &flags);
    glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &profile);
    EXPECT_NE(flags & GL_CONTEXT_FLAG_FORWARD_COMPATIBLE_BIT, 0);
    EXPECT_NE(profile & GL_CONTEXT_CORE_PROFILE_BIT, 0) << "no profile asked: core from 3.2";
    GLuint vertexArray = 0;
    glGenVertexArrays(1, &vertexArray); // an entry point the loader found
    EXPECT_NE(vertexArray, 0u);
    glDeleteVertexArrays(1, &vertexArray);
    wglMakeCurrent(nullptr, nullptr);
    EXPECT_TRUE(wglDeleteContext(context));
}

TEST_F(SdlWindow, FramesSwapTheClearedPictureOntoTheScreen) {
    const int attributes[] = {0x2091, 3, 0x2092, 3, 0x2094, 2, 0, 0};
    HGLRC context = startContext(attributes);
    ASSERT_NE(context, nullptr);
    for (unsigned long color : {0xFF0000ul, 0x00FF00ul, 0x0000FFul}) {
        glClearColor(((color >> 16) & 0xFF) / 255.0f, ((color >> 8) & 0xFF) / 255.0f,
                     (color & 0xFF) / 255.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        ASSERT_TRUE(SwapBuffers(dc));
        glFinish();
        unsigned long shown = 0;
        for (int attempt = 0; attempt < 100 && shown != color; ++attempt) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            shown = screenColor(left + kWidth / 2, top + kHeight / 2);
        }
        EXPECT_EQ(shown, color);
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    wglMakeCurrent(nullptr, nullptr);
    wglDeleteContext(context);
}

double threadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// A virtual display has no vertical sync: the swap's own pacing keeps the
// swaps a refresh period apart, and it sleeps rather than spins.
TEST_F(SdlWindow, SwapsEndOneRefreshPeriodApartAndSleepInBetween) {
    const int attributes[] = {0x2091, 3, 0x2092, 3, 0x2094, 2, 0, 0};
    HGLRC context = startContext(attributes);
    ASSERT_NE(context, nullptr);
    SDL_DisplayMode mode{};
    ASSERT_EQ(SDL_GetCurrentDisplayMode(0, &mode), 0);
    const auto period =
        std::chrono::nanoseconds(1'000'000'000 / (mode.refresh_rate > 0 ? mode.refresh_rate : 60));
    constexpr int kSwaps = 12;
    const auto before = std::chrono::steady_clock::now();
    const double cpuBefore = threadCpuSeconds();
    for (int swap = 0; swap < kSwaps; ++swap) {
        glClear(GL_COLOR_BUFFER_BIT);
        ASSERT_TRUE(SwapBuffers(dc));
    }
    const auto took = std::chrono::steady_clock::now() - before;
    const double cpu = threadCpuSeconds() - cpuBefore;
    EXPECT_GE(took, (kSwaps - 1) * period)
        << "the first swap waits for nothing, each later one a period";
    EXPECT_LT(cpu, 0.5 * std::chrono::duration<double>(took).count()) << "spun instead of sleeping";
    wglMakeCurrent(nullptr, nullptr);
    wglDeleteContext(context);
}

// Another client of the display (a desktop, a pager) unmapping and mapping
// a window, optionally after putting it in the ICCCM iconic state as a
// window manager without the EWMH hidden state does when it minimises.
class OtherClient {
public:
    OtherClient() : mDisplay(XOpenDisplay(nullptr)) {}
    ~OtherClient() {
        if (mDisplay) {
            XCloseDisplay(mDisplay);
        }
    }
    OtherClient(const OtherClient&) = delete;
    OtherClient& operator=(const OtherClient&) = delete;
    bool ready() const { return mDisplay != nullptr; }

    void unmap(::Window window, bool iconic) {
        const Atom wmState = XInternAtom(mDisplay, "WM_STATE", False);
        if (iconic) {
            const long state[2] = {IconicState, 0};
            XChangeProperty(mDisplay, window, wmState, wmState, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(state), 2);
        } else {
            XDeleteProperty(mDisplay, window, wmState);
        }
        XUnmapWindow(mDisplay, window);
        XSync(mDisplay, False);
    }
    void map(::Window window) {
        XMapWindow(mDisplay, window);
        XSync(mDisplay, False);
    }

private:
    Display* mDisplay;
};

::Window xWindowOf(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    return window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11
               ? info.info.x11.window
               : 0;
}

bool sizedTo(WPARAM kind) {
    const std::vector<Received>& received = receivedMessages();
    return std::any_of(received.begin(), received.end(), [kind](const Received& r) {
        return r.message == WM_SIZE && r.wParam == kind;
    });
}

// SDL reports every unmap as a minimise; only the window manager's iconic
// state makes one (and the level restart that comes with the size change).
// Either way the hidden window's swap rests until the window is mapped again.
TEST_F(SdlWindow, AnUnmappedWindowIsMinimizedOnlyWhenTheDesktopIconifiedIt) {
    const int attributes[] = {0x2091, 3, 0x2092, 3, 0x2094, 2, 0, 0};
    HGLRC context = startContext(attributes);
    ASSERT_NE(context, nullptr);
    SDL_Window* sdlWindow = SDL_GL_GetCurrentWindow();
    const ::Window xWindow = xWindowOf(sdlWindow);
    ASSERT_NE(xWindow, 0ul);
    OtherClient desktop;
    ASSERT_TRUE(desktop.ready());
    // SDL's flags change as it reads the display; its window events are
    // handed on once none is pending any more.
    auto hidden = [sdlWindow] {
        return (SDL_GetWindowFlags(sdlWindow) & SDL_WINDOW_HIDDEN) != 0 &&
               !SDL_HasEvent(SDL_WINDOWEVENT);
    };
    auto shown = [sdlWindow] {
        return (SDL_GetWindowFlags(sdlWindow) & SDL_WINDOW_HIDDEN) == 0 &&
               !SDL_HasEvent(SDL_WINDOWEVENT);
    };
    for (bool iconic : {false, true}) {
        SCOPED_TRACE(iconic ? "iconified" : "only unmapped");
        ASSERT_TRUE(pumpUntil(shown));
        receivedMessages().clear();
        desktop.unmap(xWindow, iconic);
        ASSERT_TRUE(pumpUntil(hidden));
        EXPECT_EQ(sizedTo(SIZE_MINIMIZED), iconic);
        RECT client{};
        ASSERT_TRUE(GetClientRect(window, &client));
        EXPECT_EQ(client.right, iconic ? 0 : kWidth);

        std::thread mapper([&desktop, xWindow] { desktop.map(xWindow); });
        EXPECT_TRUE(SwapBuffers(dc)) << "rests until the map wakes it";
        mapper.join();
        ASSERT_TRUE(pumpUntil(shown));
        EXPECT_EQ(sizedTo(SIZE_RESTORED), iconic);
        ASSERT_TRUE(GetClientRect(window, &client));
        EXPECT_EQ(client.right, kWidth);
    }
    wglMakeCurrent(nullptr, nullptr);
    wglDeleteContext(context);
}

TEST_F(SdlWindow, FullscreenModeTheDisplayLacksIsRefused) {
    int width = GetSystemMetrics(SM_CXSCREEN);
    int height = GetSystemMetrics(SM_CYSCREEN);
    DEVMODEW mode{};
    mode.dmSize = 220;
    mode.dmFields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT;
    mode.dmBitsPerPel = 32;
    // A virtual display offers its own size only.
    mode.dmPelsWidth = width == 1024 ? 800 : 1024;
    mode.dmPelsHeight = height == 768 ? 600 : 768;
    EXPECT_EQ(ChangeDisplaySettingsW(&mode, CDS_FULLSCREEN), DISP_CHANGE_BADMODE);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), width);

    mode.dmPelsWidth = static_cast<DWORD>(width);
    mode.dmPelsHeight = static_cast<DWORD>(height);
    EXPECT_EQ(ChangeDisplaySettingsW(&mode, CDS_TEST), DISP_CHANGE_SUCCESSFUL);
}

} // namespace
} // namespace platform::testing
