// Browser backend: the canvas as the native window, the page as the screen,
// display modes, the cursor and the clock.
//
// PLATFORM: a web page with a canvas of id "canvas" (platform/web/page).
// LIMITATIONS: the canvas stays where the page puts it: window positions are
//   kept by the core only. Fullscreen is the browser's: the canvas keeps its
//   client size and the page scales it to the screen. The cursor cannot be
//   confined or placed by a page; only its visibility is served.
// DEPENDENCIES: Emscripten (html5.h), the page (WebPage.h).
#include "platform/web/WebState.h"

#include "platform/web/WebPage.h"

#include <emscripten.h>

#include <algorithm>
#include <optional>

namespace platform::native {
namespace {

Window*& theCanvasWindow() {
    static Window* window = nullptr;
    return window;
}

std::optional<POINT>& modeInForce() {
    static std::optional<POINT> mode;
    return mode;
}

int extent(LONG from, LONG to) {
    return std::max(1, static_cast<int>(to - from));
}

void showCanvas(const Window* window, const RECT& client) {
    kr_web_set_canvas(extent(client.left, client.right), extent(client.top, client.bottom),
                      window->state != ShowState::Hidden);
}

} // namespace

Window* createWindow(const WindowRequest& request) {
    // The first top-level window takes the canvas; a later one (or a child)
    // is a record without pixels.
    bool takesCanvas = !request.child && theCanvasWindow() == nullptr;
    auto* window = new Window{request.handle, takesCanvas};
    window->state = request.visible ? ShowState::Normal : ShowState::Hidden;
    if (takesCanvas) {
        theCanvasWindow() = window;
        showCanvas(window, request.client);
        web::listenForInput();
        placeWindow(window, request.client, request.fullscreen);
    }
    return window;
}

void destroyWindow(Window* window) {
    if (!window) {
        return;
    }
    if (window == theCanvasWindow()) {
        kr_web_set_fullscreen(0);
        kr_web_set_canvas(1, 1, 0);
        theCanvasWindow() = nullptr;
    }
    delete window;
}

void placeWindow(Window* window, const RECT& client, bool fullscreen) {
    if (!window->canvas) {
        return;
    }
    showCanvas(window, client);
    if (fullscreen != window->fullscreen) {
        window->fullscreen = fullscreen;
        kr_web_set_fullscreen(fullscreen ? 1 : 0);
    }
}

void showWindow(Window* window, ShowState state) {
    window->state = state;
    if (window->canvas) {
        int width = 0, height = 0;
        emscripten_get_canvas_element_size(web::kCanvas, &width, &height);
        kr_web_set_canvas(width, height, state != ShowState::Hidden);
    }
}

void setWindowTitle(Window* window, const std::string& title) {
    if (window->canvas) {
        kr_web_set_title(title.c_str());
    }
}

void raiseWindow(Window* window) {
    (void)window;
}

RECT frameInsets() {
    return {0, 0, 0, 0};
}

POINT screenSize() {
    if (modeInForce()) {
        return *modeInForce();
    }
    return {kr_web_page_width(), kr_web_page_height()};
}

// The browser scales the canvas to whatever screen it shows it on, so every
// size is a mode it offers, in true colour.
bool offersDisplayMode(int width, int height, int bitsPerPixel) {
    return width > 0 && height > 0 && (bitsPerPixel == 32 || bitsPerPixel == 24);
}

bool applyDisplayMode(int width, int height, int bitsPerPixel) {
    if (!offersDisplayMode(width, height, bitsPerPixel)) {
        return false;
    }
    modeInForce() = POINT{width, height};
    return true;
}

void restoreDisplayMode() {
    modeInForce().reset();
}

void setCursorVisible(bool visible) {
    kr_web_show_cursor(visible ? 1 : 0);
}

void confineCursor(const RECT* rect) {
    (void)rect;
}

void warpCursor(POINT point) {
    (void)point;
}

// The steady clock: the page's high-resolution clock (performance.now(),
// monotonic, sub-millisecond).
std::int64_t steadyClockNanoseconds() {
    return static_cast<std::int64_t>(emscripten_get_now() * 1.0e6);
}

} // namespace platform::native

namespace platform::web {

native::Window* canvasWindow() {
    return native::theCanvasWindow();
}

} // namespace platform::web
