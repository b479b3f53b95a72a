// Headless backend (internal): the scripted answers and the records that the
// backend's native functions and the test's control functions share.
//
// PLATFORM: none. LIMITATIONS: one desktop, one screen.
// DEPENDENCIES: the C++ standard library.
#pragma once

#include "platform/headless/HeadlessControl.h"
#include "platform/internal/NativeBackend.h"

#include <deque>
#include <map>

namespace platform::native {

struct Window {
    HWND handle;
    std::string title;
    RECT client;
    bool fullscreen;
    ShowState state;
    bool onScreen = true; // the desktop shows it (setOnScreen)
};

struct Context {
    bool legacy;
    ContextRequest request;
};

} // namespace platform::native

namespace platform::headless {

struct HeadlessState {
    POINT desktop{1920, 1080};
    std::optional<POINT> mode; // a changed display mode in force
    RECT frame{0, 0, 0, 0};
    std::vector<DisplayMode> modes{
        {1920, 1080, 32}, {1280, 1024, 32}, {1024, 768, 32}, {800, 600, 32}};
    std::deque<int> boxAnswers;
    std::deque<std::optional<std::vector<std::u16string>>> fileAnswers;
    std::map<GLStep, int> failures;
    std::int64_t clockNanoseconds = 1'700'000'000LL * 1'000'000'000LL;
    std::int64_t sleptNanoseconds = 0; // the pacing clock's lead on the clock
    int refreshRate = 60;

    std::vector<MessageBoxCall> boxes;
    std::vector<OpenFileCall> dialogs;
    std::vector<std::optional<RECT>> confinements;
    std::vector<POINT> cursorMoves;
    GLRecord gl;
    std::vector<FillCall> fills;
};

HeadlessState& state();

// Whether this call of a step is to fail (and counts it).
bool shouldFail(GLStep step);

} // namespace platform::headless
