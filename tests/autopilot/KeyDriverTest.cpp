// The autopilot's keys take the platform's input path: posted key messages
// that the window's own handling turns into key-table entries, one message
// per change of a key, none to a window that is gone.
#include "HeadlessWindow.h"

#include "framework/window/KrWindowManager.h"
#include "tools/common/KeyDriver.h"

namespace {

int pendingMessages(platform::HWND window) {
    int count = 0;
    platform::MSG message;
    while (platform::PeekMessageW(&message, window, 0, 0, platform::PM_REMOVE)) {
        platform::DispatchMessageW(&message);
        ++count;
    }
    return count;
}

TEST_F(HeadlessTest, HeldKeysReachTheKeyTableAsAPlayersDo) {
    CountingWindow window;
    ASSERT_EQ(window.glStart(3, 3), KrGLWindow::kStarted);
    KeyDriver keys(window.hwnd());
    pendingMessages(window.hwnd()); // what the start left

    EXPECT_TRUE(keys.hold(KeyDriver::kKeyA, true));
    EXPECT_TRUE(keys.hold(KeyDriver::kSpace, true));
    EXPECT_TRUE(keys.hold(KeyDriver::kKeyA, true));
    EXPECT_EQ(pendingMessages(window.hwnd()), 2) << "no message for a key already down";
    EXPECT_TRUE(window.getKey('a')) << "the letter's entry without Shift";
    EXPECT_FALSE(window.getKey('A'));
    EXPECT_TRUE(window.getKey(' '));

    keys.hold(KeyDriver::kKeyD, true);
    keys.releaseAll();
    EXPECT_EQ(pendingMessages(window.hwnd()), 4);
    for (int entry : {'a', 'd', ' '}) {
        EXPECT_FALSE(window.getKey(entry)) << entry;
    }
}

TEST_F(HeadlessTest, KeysForAWindowThatIsGoneAreNotPosted) {
    CountingWindow window;
    ASSERT_EQ(window.glStart(3, 3), KrGLWindow::kStarted);
    KeyDriver keys(window.hwnd());
    platform::DestroyWindow(window.hwnd());
    EXPECT_FALSE(keys.hold(KeyDriver::kKeyD, true));
    EXPECT_TRUE(keys.hold(KeyDriver::kKeyD, false)) << "it counts as up already";
}

} // namespace
