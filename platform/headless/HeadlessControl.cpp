// Headless backend: the test's control functions (scripts, records, user actions).
//
// PLATFORM: none; see HeadlessBackend.cpp for the desktop it plays.
// LIMITATIONS: user actions are posted at once; nothing is timed.
// DEPENDENCIES: the platform core (internal/Input.h), the C++ standard library.
#include "platform/headless/HeadlessControl.h"

#include "platform/headless/HeadlessState.h"
#include "platform/internal/Core.h"
#include "platform/internal/Input.h"

#include <algorithm>

namespace platform::headless {

// Holds the one HeadlessState that the backend's native functions and the test's controls share,
// and gives tests three kinds of access to the platform. Setters store desktop settings and
// scripted answers in that state, readers hand back records from it or from the core, and user
// actions go through the Input.h functions so that they reach the program as native input would.
// The state is made on first use and lives until the process ends, so reset() must part one test
// from the next.
HeadlessState& state() {
    static HeadlessState current;
    return current;
}

// A positive count drops by one with each failing call and its entry stays at 0, while a negative
// count is never changed. After a count of 2, two calls fail and the third finds 0 and succeeds.
bool shouldFail(GLStep step) {
    auto found = state().failures.find(step);
    if (found == state().failures.end() || found->second == 0) {
        return false;
    }
    if (found->second > 0) {
        --found->second;
    }
    return true;
}

void reset() {
    // The core goes first because it releases its native objects; whatever that changes in the
    // state is wiped by the assignment below.
    internal::resetCore();
    const std::int64_t clock = state().clockNanoseconds;
    // Assigns into the same object, so references handed out earlier, such as by fills(), stay
    // valid but now show empty records.
    state() = HeadlessState{};
    state().clockNanoseconds = clock;
}

void setDesktopSize(int width, int height) {
    state().desktop = {width, height};
}
void setFrameInsets(RECT insets) {
    state().frame = insets;
}
void setDisplayModes(std::vector<DisplayMode> modes) {
    state().modes = std::move(modes);
}

void queueMessageBoxAnswer(int result) {
    state().boxAnswers.push_back(result);
}

void queueOpenFileAnswer(std::optional<std::vector<std::u16string>> files) {
    state().fileAnswers.push_back(std::move(files));
}

void failStep(GLStep step, int count) {
    // Replaces any count left from an earlier call instead of adding to it; 0 ends the failures.
    state().failures[step] = count;
}

void advanceClock(SteadyClock::duration step) {
    state().clockNanoseconds += std::max<std::int64_t>(0, step.count());
}

void setRefreshRate(int hertz) {
    state().refreshRate = hertz;
}

void setOnScreen(HWND hwnd, bool onScreen) {
    const internal::WindowRecord* window = internal::findWindow(hwnd);
    if (window && window->native) {
        // Changes the backend's window alone; the core's record still says what it said about
        // visibility.
        window->native->onScreen = onScreen;
    }
}

std::string windowTitle(HWND hwnd) {
    const internal::WindowRecord* window = internal::findWindow(hwnd);
    return window && window->native ? window->native->title : std::string();
}

const std::vector<MessageBoxCall>& messageBoxes() {
    return state().boxes;
}
const std::vector<OpenFileCall>& openFileDialogs() {
    return state().dialogs;
}
const std::vector<DisplayChange>& displayChanges() {
    return internal::core().displayChanges;
}
int cursorCounter() {
    return internal::core().cursorCounter;
}
const std::vector<std::optional<RECT>>& confinements() {
    return state().confinements;
}
const std::vector<POINT>& cursorMoves() {
    return state().cursorMoves;
}
const std::vector<FillCall>& fills() {
    return state().fills;
}

const GLRecord& glRecord() {
    // The live counts are worked out afresh on each call, so a reference kept from an earlier call
    // shows old ones until glRecord() runs again.
    GLRecord& record = state().gl;
    record.liveContexts = 0;
    for (const auto& entry : internal::core().contexts) {
        (void)entry;
        ++record.liveContexts;
    }
    record.liveDeviceContexts = 0;
    for (const auto& [handle, window] : internal::core().windows) {
        // Counts uses, not windows: two unreleased GetDC calls on one window add 2.
        record.liveDeviceContexts += window->dcUses;
    }
    return record;
}

namespace {

HWND targetOf(HWND hwnd) {
    return hwnd ? hwnd : internal::core().focus;
}

void postKey(HWND hwnd, UINT virtualKey, bool down) {
    // The key states still date from before this event, so a press of Alt or Ctrl itself would not
    // show in them; the branches below add it.
    internal::KeyModifiers modifiers{internal::isKeyDown(VK_MENU), internal::isKeyDown(VK_CONTROL)};
    if (virtualKey == VK_MENU) {
        modifiers.alt = true;
    } else if (virtualKey == VK_CONTROL) {
        modifiers.ctrl = true;
    }
    internal::postKey(targetOf(hwnd), virtualKey, down, modifiers);
}

} // namespace

void keyDown(HWND hwnd, UINT virtualKey) {
    postKey(hwnd, virtualKey, true);
}
void keyUp(HWND hwnd, UINT virtualKey) {
    postKey(hwnd, virtualKey, false);
}

void typeKey(HWND hwnd, UINT virtualKey) {
    keyDown(hwnd, virtualKey);
    keyUp(hwnd, virtualKey);
}

// A real pointer cannot leave a confinement: the point is held inside it.
void moveMouse(HWND hwnd, int clientX, int clientY) {
    POINT origin = internal::clientOriginOnScreen(hwnd);
    POINT screen{origin.x + clientX, origin.y + clientY};
    if (const auto& clip = internal::core().clip) {
        // The right and bottom edges lie outside the rectangle. With the client origin at x 50 and
        // a clip from 100 to 200, client x 300 is screen 350, held at 199 and posted as 149. The
        // inner max keeps the bounds in order for an empty clip, as std::clamp requires.
        screen.x = std::clamp(screen.x, clip->left, std::max(clip->left, clip->right - 1));
        screen.y = std::clamp(screen.y, clip->top, std::max(clip->top, clip->bottom - 1));
    }
    WPARAM buttons = 0;
    if (internal::isKeyDown(VK_SHIFT)) {
        buttons |= MK_SHIFT;
    }
    if (internal::isKeyDown(VK_CONTROL)) {
        buttons |= MK_CONTROL;
    }
    internal::postMouseMove(hwnd, screen.x - origin.x, screen.y - origin.y, buttons);
}

void click(HWND hwnd, int clientX, int clientY, MouseButton button) {
    moveMouse(hwnd, clientX, clientY);
    WPARAM held = 0;
    if (internal::isKeyDown(VK_SHIFT)) {
        held |= MK_SHIFT;
    }
    if (internal::isKeyDown(VK_CONTROL)) {
        held |= MK_CONTROL;
    }
    const bool left = button == MouseButton::Left;
    // With Shift held, a left press carries MK_SHIFT and MK_LBUTTON, and its release MK_SHIFT
    // alone.
    internal::postMouseButton(hwnd, left ? WM_LBUTTONDOWN : WM_RBUTTONDOWN, clientX, clientY,
                              held | (left ? MK_LBUTTON : MK_RBUTTON));
    internal::postMouseButton(hwnd, left ? WM_LBUTTONUP : WM_RBUTTONUP, clientX, clientY, held);
}

void clickCloseBox(HWND hwnd) {
    internal::postCloseRequest(hwnd);
}
void minimize(HWND hwnd) {
    internal::nativeMinimized(hwnd);
}
void restore(HWND hwnd) {
    internal::nativeRestored(hwnd);
}

void resizeClient(HWND hwnd, int clientWidth, int clientHeight) {
    internal::nativeResized(hwnd, clientWidth, clientHeight);
}

void focus(HWND hwnd) {
    internal::nativeFocusChanged(hwnd);
}

} // namespace platform::headless
