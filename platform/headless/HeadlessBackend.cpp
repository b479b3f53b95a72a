// Headless backend: the native parts of the platform without a display.
//
// PLATFORM: none. Windows are records with rectangles on a desktop of a size
//   the test sets (HeadlessControl.h); every service answers as a desktop
//   without window manager would, or as the test scripted it.
// LIMITATIONS: nothing is drawn and no OpenGL call beyond the context
//   services works; contexts are records. Input comes only from the test's
//   user actions. Windows never move or resize by themselves. Nothing
//   waits: the swap's pacing sleeps and event waits are recorded only.
// DEPENDENCIES: the C++ standard library.
#include "platform/headless/HeadlessState.h"

#include "platform/internal/Core.h"
#include "platform/internal/Input.h"

#include <algorithm>

namespace platform::native {

using headless::GLStep;
using headless::shouldFail;
using headless::state;

Window* createWindow(const WindowRequest& request) {
    ShowState shown = request.visible ? ShowState::Normal : ShowState::Hidden;
    return new Window{request.handle, request.title, request.client, request.fullscreen, shown};
}

void destroyWindow(Window* window) {
    delete window;
}

void placeWindow(Window* window, const RECT& client, bool fullscreen) {
    window->client = client;
    window->fullscreen = fullscreen;
}

void showWindow(Window* window, ShowState shown) {
    window->state = shown;
}

void setWindowTitle(Window* window, const std::string& title) {
    window->title = title;
}

void raiseWindow(Window* window) {
    (void)window;
}

void fillRect(HDC dc, HWND window, const RECT& rect, COLORREF color) {
    (void)window;
    state().fills.push_back({dc, rect, color});
}

RECT frameInsets() {
    return state().frame;
}

void pumpEvents() {
}

POINT screenSize() {
    return state().mode.value_or(state().desktop);
}

bool offersDisplayMode(int width, int height, int bitsPerPixel) {
    const auto& modes = state().modes;
    return std::any_of(modes.begin(), modes.end(), [&](const headless::DisplayMode& mode) {
        return mode.width == width && mode.height == height && mode.bitsPerPixel == bitsPerPixel;
    });
}

bool applyDisplayMode(int width, int height, int bitsPerPixel) {
    (void)bitsPerPixel;
    state().mode = POINT{width, height};
    return true;
}

void restoreDisplayMode() {
    state().mode.reset();
}

void setCursorVisible(bool visible) {
    (void)visible;
}

void confineCursor(const RECT* rect) {
    std::optional<RECT> confinement;
    if (rect) {
        confinement = *rect;
    }
    state().confinements.push_back(confinement);
}

// Like a real pointer, a placed cursor moves over whatever window lies there.
void warpCursor(POINT point) {
    state().cursorMoves.push_back(point);
    HWND under = internal::windowAtScreenPoint(point);
    if (under) {
        POINT origin = internal::clientOriginOnScreen(under);
        internal::postMouseMove(under, point.x - origin.x, point.y - origin.y, 0);
    }
}

int showMessageBox(const MessageBoxRequest& request) {
    auto& answers = state().boxAnswers;
    int answer = request.returnCode;
    if (!answers.empty()) {
        answer = answers.front();
        answers.pop_front();
    }
    state().boxes.push_back({request.owner, request.text, request.caption, request.flags, answer});
    return answer;
}

std::optional<std::vector<std::u16string>> runOpenFileDialog(const OpenFileRequest& request) {
    auto& answers = state().fileAnswers;
    std::optional<std::vector<std::u16string>> answer;
    if (!answers.empty()) {
        answer = answers.front();
        answers.pop_front();
    }
    state().dialogs.push_back(
        {request.owner, request.title, request.initialFolder, request.flags, answer.has_value()});
    return answer;
}

bool acquireDeviceContext(Window* window) {
    (void)window;
    return !shouldFail(GLStep::GetDC);
}

void releaseDeviceContext(Window* window) {
    (void)window;
}

int choosePixelFormat(Window* window, const PIXELFORMATDESCRIPTOR& descriptor) {
    (void)window;
    return shouldFail(GLStep::ChoosePixelFormat) ? 0 : internal::closestOfferedFormat(descriptor);
}

bool setPixelFormat(Window* window, int format) {
    (void)window;
    return !shouldFail(GLStep::SetPixelFormat) && format == 1;
}

Context* createLegacyContext(Window* window) {
    (void)window;
    if (shouldFail(GLStep::CreateContext)) {
        return nullptr;
    }
    ++state().gl.legacyContexts;
    return new Context{true, {}};
}

// The newest version a software renderer offers here.
constexpr int kNewestMajor = 4;
constexpr int kNewestMinor = 6;

Context* createContext(Window* window, const ContextRequest& request) {
    (void)window;
    state().gl.attributeLists.push_back(request.attributes);
    bool tooNew = request.major > kNewestMajor ||
                  (request.major == kNewestMajor && request.minor > kNewestMinor);
    if (shouldFail(GLStep::CreateContextAttribs) || tooNew) {
        return nullptr;
    }
    ++state().gl.versionedContexts;
    return new Context{false, request};
}

bool makeCurrent(Window* window, Context* context) {
    (void)window;
    return !context || !shouldFail(GLStep::MakeCurrent);
}

void deleteContext(Context* context) {
    delete context;
}

bool swapBuffers(Window* window) {
    (void)window;
    if (shouldFail(GLStep::SwapBuffers)) {
        return false;
    }
    ++state().gl.swaps;
    return true;
}

// glewInit fails without a current context; so does the scripted step.
unsigned initExtensions() {
    ++state().gl.extensionLoaderCalls;
    bool failed = shouldFail(GLStep::InitExtensions) || !internal::core().currentContext;
    return failed ? 1u : 0u;
}

std::int64_t steadyClockNanoseconds() {
    return state().clockNanoseconds;
}

int refreshRate(Window* window) {
    (void)window;
    return state().refreshRate;
}

bool isOnScreen(Window* window) {
    return window && window->onScreen;
}

void waitForEvent(int timeoutMilliseconds) {
    state().gl.eventWaits.push_back(timeoutMilliseconds);
}

std::int64_t pacingClockNanoseconds() {
    return state().clockNanoseconds + state().sleptNanoseconds;
}

void sleepNanoseconds(std::int64_t duration) {
    state().gl.pacingSleeps.push_back(duration);
    state().sleptNanoseconds += duration;
}

} // namespace platform::native
