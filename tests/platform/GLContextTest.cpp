// OpenGL services on the headless backend: the steps in their order, the
// attribute list, current contexts, the extension loader, scripted failures,
// and the swap's pacing.
#include "RecordingWindows.h"

#include "platform/api/ClockControl.h"

#include <chrono>
#include <cstdint>
#include <functional>

namespace platform::testing {
namespace {

// A request the backend can serve. Tests of refusal start from it and spoil one property at a
// time.
PIXELFORMATDESCRIPTOR windowFormat() {
    PIXELFORMATDESCRIPTOR pfd{};
    pfd.nSize = 40;
    pfd.nVersion = 1;
    pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    pfd.iPixelType = PFD_TYPE_RGBA;
    pfd.cColorBits = 32;
    pfd.cDepthBits = 24;
    return pfd;
}

class GL : public RecordingWindows {
protected:
    // Both handles belong to the platform state made by the latest SetUp; a reset leaves them
    // stale.
    HWND window = nullptr;
    HDC dc = nullptr;

    void SetUp() override {
        RecordingWindows::SetUp();
        window = makeWindow();
        dc = GetDC(window);
        // A fatal failure here keeps the test body from running with a null device context. The
        // context taken above already counts as one live acquisition.
        ASSERT_NE(dc, nullptr);
    }

    // Kept out of SetUp because some tests need a window that has no pixel format yet. A failed
    // ASSERT leaves just this helper, not the test that called it.
    void setFormat() {
        PIXELFORMATDESCRIPTOR pfd = windowFormat();
        ASSERT_TRUE(SetPixelFormat(dc, ChoosePixelFormat(dc, &pfd), &pfd));
    }
};

// The first format set is final for the window: repeating it succeeds, while any other number is
// refused.
TEST_F(GL, PixelFormatIsChosenAndSetOnceForTheWindow) {
    PIXELFORMATDESCRIPTOR pfd = windowFormat();
    int format = ChoosePixelFormat(dc, &pfd);
    EXPECT_EQ(format, 1);
    EXPECT_TRUE(SetPixelFormat(dc, format, &pfd));
    EXPECT_TRUE(SetPixelFormat(dc, format, &pfd)) << "the same format again";
    EXPECT_FALSE(SetPixelFormat(dc, format + 1, &pfd)) << "another format after the first";
}

TEST_F(GL, FormatsThatCannotBeServedAreNotChosen) {
    // The plus sign turns each lambda into a plain function pointer. Without it the three would
    // have different types and the list could not be deduced.
    for (auto change : {+[](PIXELFORMATDESCRIPTOR& p) { p.dwFlags |= PFD_DRAW_TO_BITMAP; },
                        +[](PIXELFORMATDESCRIPTOR& p) { p.dwFlags |= PFD_STEREO; },
                        +[](PIXELFORMATDESCRIPTOR& p) { p.iPixelType = PFD_TYPE_COLORINDEX; }}) {
        // A new descriptor in each round keeps one spoiled property from carrying over into the
        // next.
        PIXELFORMATDESCRIPTOR pfd = windowFormat();
        change(pfd);
        EXPECT_EQ(ChoosePixelFormat(dc, &pfd), 0);
    }
}

TEST_F(GL, ContextsNeedAPixelFormat) {
    // Attributes are name and value pairs, ended by a zero in the place of a name.
    const int list[] = {0x2091, 3, 0x2092, 3, 0x2094, 2, 0, 0};
    // The same two calls are made before and after the format is set, so the format is the only
    // thing that can change their outcome.
    EXPECT_EQ(wglCreateContext(dc), nullptr);
    EXPECT_EQ(wglCreateContextAttribsARB(dc, nullptr, list), nullptr);
    setFormat();
    EXPECT_NE(wglCreateContext(dc), nullptr);
    EXPECT_NE(wglCreateContextAttribsARB(dc, nullptr, list), nullptr);
}

TEST_F(GL, VersionedContextFromTheAttributeListRecordsTheList) {
    setFormat();
    const int list[] = {0x2091, 3, 0x2092, 3, 0x2094, 2, 0, 0};
    HGLRC context = wglCreateContextAttribsARB(dc, nullptr, list);
    ASSERT_NE(context, nullptr);
    // The extension loader needs a current context: it tells which is.
    EXPECT_NE(InitGLExtensions(), 0u) << "creating makes nothing current";
    // Creating and making current are separate steps, and the loader succeeds only after the
    // second.
    EXPECT_TRUE(wglMakeCurrent(dc, context));
    EXPECT_EQ(InitGLExtensions(), 0u);
    const auto& record = headless::glRecord();
    ASSERT_EQ(record.attributeLists.size(), 1u);
    // The record keeps the list up to and including the first zero: eight numbers were passed and
    // seven are stored.
    EXPECT_EQ(record.attributeLists[0], (std::vector<int>{0x2091, 3, 0x2092, 3, 0x2094, 2, 0}));
    EXPECT_EQ(record.versionedContexts, 1);
}

TEST_F(GL, AttributeListsThatCannotBeServedAreRefused) {
    setFormat();
    struct Case {
        const char* what;
        // Passed on as a bare pointer without a length, so every list must end in zero or its
        // reader would run past the vector.
        std::vector<int> list;
    };
    // The second case asks for version 2.1 together with a flag that needs 3.0. The last pairs a
    // well-formed request with a version that is not available, so it fails on what is offered and
    // not on its form.
    const Case cases[] = {
        {"unknown attribute", {0x2091, 3, 0x9999, 1, 0}},
        {"forward compatible below 3.0", {0x2091, 2, 0x2092, 1, 0x2094, 2, 0}},
        {"unknown flag", {0x2094, 8, 0}},
        {"both profiles", {0x2091, 3, 0x2092, 3, 0x9126, 3, 0}},
        {"a layer plane", {0x2093, 1, 0}},
        {"a version the driver lacks", {0x2091, 9, 0x2092, 9, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(wglCreateContextAttribsARB(dc, nullptr, c.list.data()), nullptr) << c.what;
    }
    // A live context is needed here, so that the refusal concerns sharing and not a bad handle.
    // The list itself is a plain request for 3.3.
    HGLRC legacy = wglCreateContext(dc);
    const int ok[] = {0x2091, 3, 0x2092, 3, 0};
    EXPECT_EQ(wglCreateContextAttribsARB(dc, legacy, ok), nullptr) << "sharing is not offered";
}

TEST_F(GL, ExtensionLoaderNeedsACurrentContext) {
    setFormat();
    EXPECT_NE(InitGLExtensions(), 0u);
    HGLRC legacy = wglCreateContext(dc);
    ASSERT_TRUE(wglMakeCurrent(dc, legacy));
    EXPECT_EQ(InitGLExtensions(), 0u);
    // The call that failed is counted as well.
    EXPECT_EQ(headless::glRecord().extensionLoaderCalls, 2);
}

TEST_F(GL, DeletingTheCurrentContextLeavesNoneCurrent) {
    setFormat();
    HGLRC context = wglCreateContext(dc);
    wglMakeCurrent(dc, context);
    // No call to release the context comes first: deleting it while current is allowed and leaves
    // none current. After that the handle is refused both for deleting and for making current.
    EXPECT_TRUE(wglDeleteContext(context));
    EXPECT_NE(InitGLExtensions(), 0u) << "no context current";
    EXPECT_FALSE(wglDeleteContext(context)) << "a stale handle";
    EXPECT_FALSE(wglMakeCurrent(dc, context));
    EXPECT_EQ(headless::glRecord().liveContexts, 0);
}

TEST_F(GL, DeviceContextsAreCountedUntilReleasedOrTheWindowIsGone) {
    // SetUp took the device context once already, so this makes two acquisitions of one handle.
    // The counter follows acquisitions, and each release takes one away.
    EXPECT_EQ(GetDC(window), dc) << "one device context per window";
    EXPECT_EQ(headless::glRecord().liveDeviceContexts, 2);
    EXPECT_EQ(ReleaseDC(window, dc), 1);
    EXPECT_EQ(headless::glRecord().liveDeviceContexts, 1);
    // One acquisition is still open at this point. Destroying the window drops it without a
    // ReleaseDC, and the handle is dead from then on. The pump is needed because the close box
    // just posts a request.
    headless::clickCloseBox(window);
    pumpAll();
    EXPECT_EQ(headless::glRecord().liveDeviceContexts, 0);
    EXPECT_EQ(ReleaseDC(window, dc), 0);
    EXPECT_FALSE(SwapBuffers(dc));
    EXPECT_EQ(GetDC(window), nullptr);
}

// The sum of the pacing sleeps since the record was last looked at.
std::chrono::nanoseconds sleptSince(size_t& seen) {
    const std::vector<std::int64_t>& sleeps = headless::glRecord().pacingSleeps;
    std::int64_t slept = 0;
    // The caller's index moves along with the sum, so each sleep is counted once: with two sleeps
    // recorded and an index of 0, the first call returns both and a second call returns zero.
    for (; seen < sleeps.size(); ++seen) {
        slept += sleeps[seen];
    }
    return std::chrono::nanoseconds(slept);
}

TEST_F(GL, SwapsOfAShownWindowArePacedToTheDisplaysRefreshRate) {
    using namespace std::chrono_literals;
    struct Case {
        int hertz;
        std::chrono::nanoseconds frame; // the clock's advance between swaps
        std::chrono::nanoseconds slept; // expected sleep per swap
    };
    // The expected sleep is the refresh period less the time already spent, and never below zero.
    // At 144 Hz the period is 6,944,444 ns, so a frame of 4 ms leaves 2,944,444 ns to sleep. A
    // frame of 20 ms is longer than the 60 Hz period and leaves nothing.
    const Case cases[] = {
        {60, 4ms, 16'666'666ns - 4ms}, {0, 4ms, 16'666'666ns - 4ms}, // unknown: 60 Hz
        {144, 4ms, 6'944'444ns - 4ms}, {60, 20ms, 0ns},              // a slow frame
        {60, 0ns, 16'666'666ns},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.hertz << " Hz, frame " << c.frame.count() << " ns");
        // Called by hand to reset the platform and make a new window for each case. Otherwise the
        // swap count and the time of the last swap would carry over from the case before.
        SetUp();
        setFormat();
        ShowWindow(window, SW_SHOWNORMAL);
        headless::setRefreshRate(c.hertz);
        size_t seen = 0;
        ASSERT_TRUE(SwapBuffers(dc));
        EXPECT_EQ(sleptSince(seen), 0ns) << "the first swap waits for nothing";
        // Three rounds show that the sleep stays the same: a late frame is not made up for by
        // shortening the next one.
        for (int frame = 0; frame < 3; ++frame) {
            headless::advanceClock(c.frame);
            ASSERT_TRUE(SwapBuffers(dc));
            EXPECT_EQ(sleptSince(seen), c.slept);
        }
        EXPECT_EQ(headless::glRecord().swaps, 4);
        EXPECT_TRUE(headless::glRecord().eventWaits.empty());
    }
}

TEST_F(GL, AWindowNobodySeesPresentsNothingAndRestsUntilAnEvent) {
    setFormat();
    ShowWindow(window, SW_SHOWNORMAL);
    // Each entry hides the window when given true and undoes exactly that when given false, so
    // every way starts from a shown window.
    const std::function<void(bool)> ways[] = {
        [this](bool hide) { ShowWindow(window, hide ? SW_HIDE : SW_SHOWNORMAL); },
        [this](bool hide) {
            hide ? headless::minimize(window) : headless::restore(window);
            pumpAll();
        },
        [this](bool hide) { headless::setOnScreen(window, !hide); }, // unmapped by the desktop
    };
    for (const auto& hide : ways) {
        // The record grows through all rounds, so each round compares against the counts at its
        // own start.
        const int swaps = headless::glRecord().swaps;
        const size_t waits = headless::glRecord().eventWaits.size();
        size_t seen = headless::glRecord().pacingSleeps.size();
        hide(true);
        // Success is reported although nothing is presented, so a caller does not take a hidden
        // window for an error. Each call waits for an event instead, which makes two waits for two
        // calls.
        EXPECT_TRUE(SwapBuffers(dc));
        EXPECT_TRUE(SwapBuffers(dc));
        EXPECT_EQ(headless::glRecord().swaps, swaps);
        ASSERT_EQ(headless::glRecord().eventWaits.size(), waits + 2);
        for (size_t wait = waits; wait < waits + 2; ++wait) {
            EXPECT_LT(headless::glRecord().eventWaits[wait], 0)
                << "no time limit: the loop stands until the desktop has news";
        }
        hide(false);
        EXPECT_TRUE(SwapBuffers(dc));
        EXPECT_EQ(headless::glRecord().swaps, swaps + 1);
        using namespace std::chrono_literals;
        EXPECT_EQ(sleptSince(seen), 0ns) << "shown again: the first swap waits for nothing";
    }
}

TEST_F(GL, SwapsInTheClocksFixedStepModeAreNotPaced) {
    using namespace std::chrono_literals;
    setFormat();
    ShowWindow(window, SW_SHOWNORMAL);
    ASSERT_TRUE(useFixedClockStep(1ms));
    // Up to useBackendClock the checks are EXPECT and not ASSERT, since an early exit would skip
    // handing the clock back.
    EXPECT_TRUE(SwapBuffers(dc));
    EXPECT_TRUE(SwapBuffers(dc));
    // In this mode even an unseen window's swap is counted and does not wait, which gives three
    // swaps in all. A wait without a time limit would stall a run driven by fixed steps.
    headless::setOnScreen(window, false);
    EXPECT_TRUE(SwapBuffers(dc));
    useBackendClock();
    EXPECT_EQ(headless::glRecord().swaps, 3);
    EXPECT_TRUE(headless::glRecord().pacingSleeps.empty());
    EXPECT_TRUE(headless::glRecord().eventWaits.empty());
}

TEST_F(GL, StepScriptedWithoutCountFailsUntilReset) {
    headless::failStep(headless::GLStep::GetDC);
    EXPECT_EQ(GetDC(window), nullptr);
    EXPECT_EQ(GetDC(window), nullptr);
    // The base version is called because the old window goes with the reset; the next line makes a
    // new one.
    RecordingWindows::SetUp(); // resets the platform
    EXPECT_NE(GetDC(makeWindow()), nullptr);
}

TEST_F(GL, EveryStepCanBeMadeToFail) {
    using headless::GLStep;
    const int list[] = {0x2091, 3, 0x2092, 3, 0x2094, 2, 0, 0};
    setFormat();
    ShowWindow(window, SW_SHOWNORMAL); // a hidden window's swap presents nothing, so cannot fail
    HGLRC legacy = wglCreateContext(dc);
    struct Case {
        GLStep step;
        // Lambdas without captures convert to this pointer type, so whatever an attempt needs must
        // come in through the parameters.
        bool (*attempt)(HWND, HDC, HGLRC, const int*);
    };
    const Case cases[] = {
        {GLStep::GetDC, [](HWND w, HDC, HGLRC, const int*) { return GetDC(w) != nullptr; }},
        {GLStep::ChoosePixelFormat,
         [](HWND, HDC d, HGLRC, const int*) {
             PIXELFORMATDESCRIPTOR pfd = windowFormat();
             return ChoosePixelFormat(d, &pfd) != 0;
         }},
        {GLStep::CreateContext,
         [](HWND, HDC d, HGLRC, const int*) { return wglCreateContext(d) != nullptr; }},
        {GLStep::MakeCurrent,
         [](HWND, HDC d, HGLRC c, const int*) { return wglMakeCurrent(d, c); }},
        {GLStep::CreateContextAttribs,
         [](HWND, HDC d, HGLRC, const int* l) {
             return wglCreateContextAttribsARB(d, nullptr, l) != nullptr;
         }},
        {GLStep::InitExtensions,
         [](HWND, HDC, HGLRC, const int*) { return InitGLExtensions() == 0; }},
        {GLStep::SwapBuffers, [](HWND, HDC d, HGLRC, const int*) { return SwapBuffers(d); }},
    };
    // The loader's second attempt needs a current context, so one is set before any failure is
    // scripted.
    ASSERT_TRUE(wglMakeCurrent(dc, legacy));
    for (const Case& c : cases) {
        // With a count of 1 the first attempt fails and uses the script up. The second must then
        // succeed, which shows that the failure left nothing broken behind.
        headless::failStep(c.step, 1);
        EXPECT_FALSE(c.attempt(window, dc, legacy, list)) << static_cast<int>(c.step);
        EXPECT_TRUE(c.attempt(window, dc, legacy, list)) << static_cast<int>(c.step);
    }
    headless::failStep(GLStep::SetPixelFormat, 1);
    // The fixture's window already has its format. A new window makes the second attempt a true
    // first setting and not a repeat of an earlier one.
    HWND other = makeWindow();
    HDC otherDC = GetDC(other);
    PIXELFORMATDESCRIPTOR pfd = windowFormat();
    EXPECT_FALSE(SetPixelFormat(otherDC, 1, &pfd));
    EXPECT_TRUE(SetPixelFormat(otherDC, 1, &pfd));
}

} // namespace
} // namespace platform::testing
