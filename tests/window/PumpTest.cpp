// The window registry and the event pump: closing roads with their exact
// output, several windows, the quit message, and the registry's rules.
#include "TestWindows.h"

namespace {

using namespace platform;
namespace hl = platform::headless;

// Drives windows through closing and quitting and checks what KrWindowManager keeps, prints and
// reports. Input is queued on the headless platform, and pump() then delivers it, destroys the
// windows that asked to close and returns whether the program should quit. The registry is shared
// by all windows through static calls, so tests that add entries by hand remove them again. Output
// is compared line by line, which fixes the order of the teardown steps as well as their wording.
const std::vector<std::string> kMainWindowCloseLines = {
    "windowName: main",       "killing main",          "killed (size before: 1)",
    "GLBKrWindow::Destroy()", "destroy ~KrGLWindow()", "destroy ~KrWindow()",
    "killed (size after: 0)"};

// The lambdas in the cases capture nothing, which is what lets them convert to this plain function
// pointer.
struct CloseCase {
    const char* name;
    void (*close)(HWND);
};

class CloseRoadTest : public WindowTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseRoadTest, OneWindowClosingWritesTheLinesAndSetsQuit) {
    RecordingGLWindow window("main");
    ASSERT_EQ(window.glStart(3, 3), KrGLWindow::kStarted);
    // Drops what starting the window printed, so that the later comparison sees the closing lines
    // alone.
    takeLines();
    GetParam().close(window.hwnd());
    EXPECT_TRUE(pump());
    EXPECT_EQ(takeLines(), kMainWindowCloseLines);
    EXPECT_EQ(KrWindowManager::GetSize(), 0);
    EXPECT_FALSE(window.ready());
    // The teardown must give back the context and the device context and leave the cursor's show
    // and hide calls balanced, while the window object itself still exists.
    EXPECT_EQ(hl::glRecord().liveContexts, 0);
    EXPECT_EQ(hl::glRecord().liveDeviceContexts, 0);
    EXPECT_EQ(hl::cursorCounter(), 0);
    // The frame after the close does nothing.
    window.calls.clear();
    window.glDrawScene();
    EXPECT_TRUE(window.calls.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Roads, CloseRoadTest,
    ::testing::Values(CloseCase{"Escape", [](HWND h) { hl::keyDown(h, VK_ESCAPE); }},
                      CloseCase{"CloseBox", [](HWND h) { hl::clickCloseBox(h); }}),
    [](const auto& info) { return std::string(info.param.name); });

// The pump returns false because one window remains. The printed sizes count registry entries
// around the removal, so the closing window is still included in the 2 and gone from the 1.
TEST_F(WindowTest, OnlyTheClosingWindowOfTwoIsDestroyed) {
    RecordingGLWindow first("a-first");
    RecordingGLWindow second("b-second");
    ASSERT_EQ(first.glStart(3, 3), KrGLWindow::kStarted);
    ASSERT_EQ(second.glStart(3, 3), KrGLWindow::kStarted);
    takeLines();
    hl::keyDown(first.hwnd(), VK_ESCAPE);
    hl::keyDown(second.hwnd(), 'D');
    EXPECT_FALSE(pump());
    EXPECT_TRUE(second.getKey('d')) << "the second window's messages arrive in the same pass";
    EXPECT_EQ(KrWindowManager::GetWindow("a-first"), nullptr);
    EXPECT_EQ(KrWindowManager::GetWindow("b-second"), &second);
    std::vector<std::string> lines = takeLines();
    // Guards the fixed indexes below; without it a short output would be read past its end.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[1], "killing a-first");
    EXPECT_EQ(lines[2], "killed (size before: 2)");
    EXPECT_EQ(lines.back(), "killed (size after: 1)");
    // Closing the second as well ends the program.
    hl::keyDown(second.hwnd(), VK_ESCAPE);
    EXPECT_TRUE(pump());
}

// Escape is first in the queue, so the key and the resize behind it must be dropped: 'a' stays
// unset and the width stays 1024 instead of 640.
TEST_F(WindowTest, EscapeStopsDeliveryOfThatWindowsLaterMessages) {
    RecordingGLWindow window("main");
    ASSERT_EQ(window.glStart(3, 3), KrGLWindow::kStarted);
    hl::keyDown(window.hwnd(), VK_ESCAPE);
    hl::keyDown(window.hwnd(), 'A');
    hl::resizeClient(window.hwnd(), 640, 480);
    EXPECT_TRUE(pump());
    EXPECT_FALSE(window.getKey('a'));
    EXPECT_EQ(window.GetWidth(), 1024);
}

TEST_F(WindowTest, QuitPostedElsewhereSetsTheFlag) {
    RecordingGLWindow window("main");
    ASSERT_EQ(window.glStart(3, 3), KrGLWindow::kStarted);
    // Shows that the flag is clear before the quit message, so the next pump's result comes from
    // that message alone.
    EXPECT_FALSE(pump());
    PostQuitMessage(0);
    EXPECT_TRUE(pump());
    EXPECT_EQ(KrWindowManager::GetSize(), 1) << "the window itself stays";
}

TEST_F(WindowTest, EntryWithoutWindowIsSkippedAndDoesNotKeepTheProgramAlive) {
    ASSERT_TRUE(KrWindowManager::AddWindow(nullptr, "empty"));
    {
        // The inner scope ends the window's life before the size is checked, leaving just the
        // empty entry. Quit depends on real windows, so it is reported although the registry still
        // holds one entry.
        RecordingGLWindow window("main");
        ASSERT_EQ(window.glStart(3, 3), KrGLWindow::kStarted);
        EXPECT_FALSE(pump());
        hl::keyDown(window.hwnd(), VK_ESCAPE);
        EXPECT_TRUE(pump()) << "the quit message follows the last real window";
    }
    EXPECT_EQ(KrWindowManager::GetSize(), 1);
    KrWindowManager::DeleteWindow("empty");
}

TEST_F(WindowTest, RegistryRefusesATakenNameAndIgnoresUnknownNames) {
    KrWindow first("One", 100, 100, "same");
    // Constructing a second window under a taken name leaves the first one registered and the size
    // at 1.
    KrWindow second("Two", 100, 100, "same");
    EXPECT_EQ(KrWindowManager::GetWindow("same"), &first);
    EXPECT_EQ(KrWindowManager::GetSize(), 1);
    EXPECT_FALSE(KrWindowManager::AddWindow(&second, "same"));
    KrWindowManager::DeleteWindow("unknown");
    EXPECT_EQ(KrWindowManager::GetWindow("unknown"), nullptr);
    EXPECT_EQ(KrWindowManager::GetSize(), 1);
    // An entry that holds no window may be taken over.
    ASSERT_TRUE(KrWindowManager::AddWindow(nullptr, "slot"));
    EXPECT_TRUE(KrWindowManager::AddWindow(&second, "slot"));
    // "slot" is not the name that second was constructed with, so the entry is removed by hand
    // while second still exists.
    KrWindowManager::DeleteWindow("slot");
}

// Calls the event step directly instead of pump(). The single output line shows that the step only
// notices the request to close: the "killing" lines are absent, so destroying the window is left
// to the caller.
TEST_F(WindowTest, EventStepOnAClosingWindowReportsFalseAfterDispatching) {
    KrWindow window("Plain", 200, 100, "plain");
    ASSERT_TRUE(window.InitWindow());
    hl::keyDown(*window.GetHWND(), VK_ESCAPE);
    bool quit = false;
    EXPECT_FALSE(window.HasNextWindowEvent(&quit));
    EXPECT_TRUE(quit);
    EXPECT_EQ(takeLines(), std::vector<std::string>{"windowName: plain"});
}

} // namespace
