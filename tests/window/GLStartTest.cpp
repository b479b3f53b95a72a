// glStart: the successful roads (versioned and legacy contexts), every
// failure road with its box and result, the init handler's false, and the
// cursor counter across start and teardown.
#include "TestWindows.h"

#include <algorithm>

namespace {

using namespace platform;
namespace hl = platform::headless;
using hl::GLStep;

// One way for glStart to fail: the version asked for, the platform step that breaks, and the
// return code and box text expected from it.
struct FailureCase {
    const char* name;
    int major, minor;
    GLStep step;
    int result;
    const char16_t* text;
};

// Joins the window fixture with the parameter, so each row runs as a separate test.
class GLStartFailureTest : public WindowTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(GLStartFailureTest, ShowsTheErrorBoxAndReturnsTheCode) {
    const FailureCase& c = GetParam();
    // Armed before glStart, which runs through all its steps in one call.
    hl::failStep(c.step, 1);
    RecordingGLWindow window;
    EXPECT_EQ(window.glStart(c.major, c.minor), c.result);
    ASSERT_EQ(hl::messageBoxes().size(), 1u);
    EXPECT_EQ(hl::messageBoxes()[0].text, c.text);
    EXPECT_EQ(hl::messageBoxes()[0].caption, u"Error");
    EXPECT_EQ(hl::messageBoxes()[0].flags, 0x30u);
    EXPECT_TRUE(window.calls.empty()) << "no init handler after a failed start";
    EXPECT_FALSE(window.ready());
    // What the failed start made is released again, and the cursor was
    // never hidden.
    EXPECT_EQ(hl::glRecord().liveContexts, 0);
    EXPECT_EQ(hl::glRecord().liveDeviceContexts, 0);
    EXPECT_EQ(hl::cursorCounter(), 0);
    window.Destroy();
    EXPECT_EQ(hl::cursorCounter(), 0) << "the teardown shows only what the start hid";
}

// The version decides which road a row takes. With 3.3 a temporary context comes first, then the
// extension loader, then the versioned context; with 2.1 the legacy context is the only one. Codes
// -4 and -5 therefore appear on both roads, and for -4 only the text with 3+ tells a versioned
// context apart. The row's name becomes part of the test name, so it must be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Roads, GLStartFailureTest,
    ::testing::Values(FailureCase{"NoDC", 3, 3, GLStep::GetDC, -1, u"Failed to get dc of window"},
                      FailureCase{"NoPixelFormat", 3, 3, GLStep::ChoosePixelFormat, -2,
                                  u"Failed to get pixel format"},
                      FailureCase{"PixelFormatRefused", 3, 3, GLStep::SetPixelFormat, -3,
                                  u"Failed to set pixel format"},
                      FailureCase{"NoTemporaryContext", 3, 3, GLStep::CreateContext, -4,
                                  u"Failed to create rendering context"},
                      FailureCase{"TemporaryContextNotApplied", 3, 3, GLStep::MakeCurrent, -5,
                                  u"Failed to apply rendering context"},
                      FailureCase{"NoExtensionLoader", 3, 3, GLStep::InitExtensions, -6,
                                  u"Failed to initialize libglew"},
                      FailureCase{"NoVersionedContext", 3, 3, GLStep::CreateContextAttribs, -4,
                                  u"Failed to create rendering context 3+"},
                      FailureCase{"NoLegacyContext", 2, 1, GLStep::CreateContext, -4,
                                  u"Failed to create rendering context"},
                      FailureCase{"LegacyContextNotApplied", 2, 1, GLStep::MakeCurrent, -5,
                                  u"Failed to apply rendering context"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowTest, NoNativeWindowShowsTheNumberBoxAndFails) {
    // Without display modes the fullscreen window cannot be made, which is how this test gets a
    // start with no native window. Fullscreen must be set before glStart for that to happen.
    hl::setDisplayModes({});
    RecordingGLWindow window;
    window.SetFullscreen(true);
    EXPECT_EQ(window.glStart(3, 3), KrGLWindow::kStartNoWindow);
    ASSERT_EQ(hl::messageBoxes().size(), 1u);
    EXPECT_EQ(hl::messageBoxes()[0].text, u"0");
    EXPECT_EQ(hl::messageBoxes()[0].caption, u"fail initwindow");
    EXPECT_EQ(hl::messageBoxes()[0].flags, 0u);
    EXPECT_EQ(hl::glRecord().liveDeviceContexts, 0) << "no device context of a missing window";
    EXPECT_TRUE(window.calls.empty());
}

// A failed start says on standard error, in one line of its own, what went
// wrong and what to do, besides its boxes (which keep their fixed texts).
TEST_F(WindowTest, FailedStartSaysWhyOnStandardError) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*arrange)();
        bool fullscreen;
        std::vector<std::string> said;
    };
    const Case cases[] = {
        {"NoDisplay",
         [] {
             hl::setDesktopSize(0, 0);
             hl::setDisplayModes({});
         },
         true,
         {"no display to open a window on", "graphical desktop"}},
        {"NoFittingMode",
         [] {
             // The desktop is still there, but its one mode is not the window's 1024 x 768. A
             // larger mode does not count as fitting, and the advice differs from the case with no
             // display.
             hl::setDisplayModes({{1280, 1024, 32}});
         },
         true,
         {"no 1024 x 768 mode", "answer No to the fullscreen question"}},
        {"ExtensionLoaderFails",
         [] { hl::failStep(GLStep::InitExtensions, 1); },
         false,
         {"GLEW could not start: Missing GL version"}}, // GLEW's own words for its result 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one test, so settings such as an emptied mode list must be cleared
        // before the next case is arranged. Resetting after arrange would undo the arrangement.
        hl::reset();
        c.arrange();
        RecordingGLWindow window;
        window.SetFullscreen(c.fullscreen);
        testing::internal::CaptureStderr();
        // Any negative code will do, since the cases fail at different steps and only the message
        // is of interest.
        EXPECT_LT(window.glStart(3, 3), 0);
        const std::string said = testing::internal::GetCapturedStderr();
        for (const std::string& words : c.said) {
            EXPECT_NE(said.find(words), std::string::npos) << said;
        }
        // One line feed in all, together with the check that it comes last, means the message is
        // exactly one line.
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_EQ(said.back(), '\n') << said;
        window.Destroy();
    }
}

// A GL window placed inside a parent, 100 by 100 at its corner. It overrides no handler, as the
// start under test ends before one is needed.
class ChildGLWindow : public KrGLWindow {
public:
    ChildGLWindow(KrWindow* parent) : KrGLWindow(parent, 0, 0, 100, 100, "child") {}
};

TEST_F(WindowTest, ChildWithoutNativeParentShowsTheChildBox) {
    // InitWindow is not called on the parent, so it has no native window for the child to attach
    // to. It is declared first and so outlives the child that holds its pointer.
    KrWindow parent("Parent", 400, 300, "parent");
    ChildGLWindow child(&parent);
    EXPECT_EQ(child.glStart(3, 3), KrGLWindow::kStartNoWindow);
    ASSERT_EQ(hl::messageBoxes().size(), 1u);
    EXPECT_EQ(hl::messageBoxes()[0].caption, u"fail init child window");
}

TEST_F(WindowTest, VersionedStartAsksForAForwardCompatibleContext) {
    RecordingGLWindow window;
    ASSERT_EQ(window.glStart(3, 3), KrGLWindow::kStarted);
    const hl::GLRecord& gl = hl::glRecord();
    ASSERT_EQ(gl.attributeLists.size(), 1u);
    // The list is made of WGL attribute and value pairs closed by a 0: major version 3, minor
    // version 3, and flags with the forward-compatible bit.
    EXPECT_EQ(gl.attributeLists[0], (std::vector<int>{0x2091, 3, 0x2092, 3, 0x2094, 2, 0}));
    // WGL hands out its extension functions only while some context is current, so a legacy
    // context is made first, the loader runs on it, and the versioned context then replaces it.
    // Two are created but one stays alive.
    EXPECT_EQ(gl.legacyContexts, 1);
    EXPECT_EQ(gl.versionedContexts, 1);
    EXPECT_EQ(gl.liveContexts, 1) << "the temporary context is deleted";
    EXPECT_EQ(gl.extensionLoaderCalls, 1);
    EXPECT_EQ(window.calls, std::vector<std::string>{"init"});
    EXPECT_TRUE(window.focusAtInit);
    // The start reports the initial size itself, so a resize handler can set up its viewport
    // without waiting for a size message.
    EXPECT_EQ(window.resizes, (std::vector<std::pair<int, int>>{{1024, 768}}));
    EXPECT_TRUE(window.ready());
}

TEST_F(WindowTest, LegacyStartNeverStartsTheExtensionLoader) {
    RecordingGLWindow window;
    ASSERT_EQ(window.glStart(2, 1), KrGLWindow::kStarted);
    // Here the legacy context is the final one and no versioned creation function is needed, hence
    // no loader call.
    EXPECT_EQ(hl::glRecord().legacyContexts, 1);
    EXPECT_EQ(hl::glRecord().versionedContexts, 0);
    EXPECT_EQ(hl::glRecord().extensionLoaderCalls, 0);
}

TEST_F(WindowTest, InitHandlerFalseGivesZeroAndNoResize) {
    RecordingGLWindow window;
    window.initResult = false;
    // Zero sets a refusal by the init handler apart from the negative codes of a failed platform
    // step.
    EXPECT_EQ(window.glStart(3, 3), 0);
    EXPECT_TRUE(window.resizes.empty());
    // The start time keeps its default value, since the clock of a window that did not start is
    // not set.
    EXPECT_EQ(window.startTime(), platform::SteadyClock::time_point{});
    window.glDrawScene();
    // The init call is still the only entry after glDrawScene, so a window whose init handler
    // refused draws no frames.
    EXPECT_EQ(window.calls, std::vector<std::string>{"init"});
    EXPECT_EQ(hl::glRecord().swaps, 0);
}

TEST_F(WindowTest, CursorCounterIsBackAfterStartAndTeardown) {
    ShowCursor(false); // whatever the counter was before, it comes back there
    RecordingGLWindow window;
    ASSERT_EQ(window.glStart(3, 3), KrGLWindow::kStarted);
    // The counter was -1 before the start, which hides the cursor once more. Teardown must undo
    // that one step and stop at -1; forcing the cursor visible would give 0.
    EXPECT_EQ(hl::cursorCounter(), -2);
    // Destroy is not called in this test: handling Escape in the pump is what gives back the
    // cursor, the context and the device context.
    hl::keyDown(window.hwnd(), VK_ESCAPE);
    ASSERT_TRUE(pump());
    EXPECT_EQ(hl::cursorCounter(), -1);
    EXPECT_EQ(hl::glRecord().liveContexts, 0);
    EXPECT_EQ(hl::glRecord().liveDeviceContexts, 0);
}

} // namespace
