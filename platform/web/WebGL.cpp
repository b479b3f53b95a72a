// Browser backend: device contexts, pixel formats, WebGL contexts and the
// swap that hands the frame to the browser.
//
// PLATFORM: Emscripten's WebGL contexts on the page's canvas, and Asyncify,
//   which lets the program's own loop pause inside the swap while the
//   browser shows the frame and runs the page.
// LIMITATIONS: one kind of context per canvas: every context is WebGL 2
//   (WebContextChoice.h says which requests it serves). The canvas offers
//   the one pixel format of the core. Frames come one per display refresh,
//   as the browser gives them; a hidden page swaps nothing and waits.
// DEPENDENCIES: Emscripten (html5.h, WebGL 2, Asyncify).
#include "platform/web/WebState.h"

#include "platform/internal/Core.h"
#include "platform/web/WebContextChoice.h"
#include "platform/web/WebPage.h"

#include <emscripten.h>

namespace {

int& liveContexts() {
    static int count = 0;
    return count;
}

platform::native::Context* createWebGL(platform::native::Window* window, int major) {
    if (!window || !window->canvas || major == 0) {
        return nullptr;
    }
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = major;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE gl =
        emscripten_webgl_create_context(platform::web::kCanvas, &attributes);
    if (gl <= 0) {
        kr_web_report_no_context();
        return nullptr;
    }
    ++liveContexts();
    return new platform::native::Context{gl};
}

} // namespace

namespace platform::native {

Context* createLegacyContext(Window* window) {
    ContextRequest legacy;
    legacy.major = 2;
    legacy.minor = 1;
    return createWebGL(window, web::webglVersionFor(legacy));
}

Context* createContext(Window* window, const ContextRequest& request) {
    return createWebGL(window, web::webglVersionFor(request));
}

bool makeCurrent(Window* window, Context* context) {
    if (!context) {
        return emscripten_webgl_make_context_current(0) == EMSCRIPTEN_RESULT_SUCCESS;
    }
    return window && window->canvas &&
           emscripten_webgl_make_context_current(context->gl) == EMSCRIPTEN_RESULT_SUCCESS;
}

// Every context is a handle of the canvas's one WebGL context: the browser's
// context is let go with the last handle only (letting it go also drops the
// page's event listeners on the canvas).
void deleteContext(Context* context) {
    if (!context) {
        return;
    }
    if (emscripten_webgl_get_current_context() == context->gl) {
        emscripten_webgl_make_context_current(0);
    }
    if (--liveContexts() == 0) {
        emscripten_webgl_destroy_context(context->gl);
    }
    delete context;
}

bool swapBuffers(Window* window) {
    if (!window || !window->canvas) {
        return false;
    }
    kr_web_wait_for_frame();
    return true;
}

// The WebGL 2 entry points are all there with the context: nothing to load.
unsigned initExtensions() {
    return 0; // GLEW_OK
}

// ---- Pacing: the browser's --------------------------------------------------

// The browser knows the display's rate; each swap waits for its next frame.
int refreshRate(Window* window) {
    (void)window;
    return 0;
}

bool isOnScreen(Window* window) {
    return window && window->canvas && window->state != ShowState::Hidden &&
           kr_web_page_visible() != 0;
}

void waitForEvent(int timeoutMilliseconds) {
    kr_web_wait_for_event(timeoutMilliseconds);
}

std::int64_t pacingClockNanoseconds() {
    return static_cast<std::int64_t>(emscripten_get_now() * 1.0e6);
}

// Never needed: a swap has waited for the browser's next frame already, so
// the time between swaps is the browser's frame period, whatever the rate.
// (A program paused here would miss frames rather than pace them.)
void sleepNanoseconds(std::int64_t duration) {
    (void)duration;
}

} // namespace platform::native
