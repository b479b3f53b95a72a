// Cursor and display services: the display counter, confinement and
// placement, the screen's size, and display-mode changes with their restore.
#include "RecordingWindows.h"

namespace platform::testing {
namespace {

using Display = RecordingWindows;
using ::testing::ElementsAre;

// Each call returns the counter after its change. It starts at 0 with the cursor shown, so two
// hides need two shows before the cursor is back.
TEST_F(Display, CursorCounterIsVisibleFromZeroUp) {
    EXPECT_EQ(ShowCursor(false), -1);
    EXPECT_EQ(ShowCursor(false), -2);
    EXPECT_EQ(ShowCursor(true), -1);
    EXPECT_EQ(ShowCursor(true), 0);
    EXPECT_EQ(ShowCursor(true), 1);
    EXPECT_EQ(headless::cursorCounter(), 1);
}

TEST_F(Display, ConfinementIsRecordedAndTheWholeScreenLiftsIt) {
    RECT square{860, 440, 1060, 640};
    // Built from the current metrics, because only a rectangle covering the whole screen counts as
    // no confinement.
    RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    ClipCursor(&square);
    ClipCursor(&screen);
    // Confined again, so that the null call below has something to lift.
    ClipCursor(&square);
    ClipCursor(nullptr);

    const auto& calls = headless::confinements();
    ASSERT_EQ(calls.size(), 4u);
    ASSERT_TRUE(calls[0].has_value());
    EXPECT_EQ(calls[0]->left, 860);
    EXPECT_EQ(calls[0]->bottom, 640);
    EXPECT_FALSE(calls[1].has_value());
    EXPECT_TRUE(calls[2].has_value());
    EXPECT_FALSE(calls[3].has_value());
}

TEST_F(Display, PlacedCursorStaysInsideTheConfinementAndMovesOverTheWindowUnderIt) {
    // A popup has no frame here, so client coordinates are screen coordinates less 800 and 400:
    // the point (1000, 500) arrives as (200, 100).
    HWND window = makeWindow(800, 400, 400, 300, WS_POPUP);
    ShowWindow(window, SW_SHOWNORMAL);
    pumpAll();
    RECT square{900, 450, 1100, 650};
    ClipCursor(&square);
    // Drops what creating and showing the window brought, leaving just the mouse moves to count.
    received.clear();

    SetCursorPos(1000, 500);
    // Outside the square, so the cursor is put at its nearest corner, (900, 450). That point is
    // still over the window, which therefore gets a second move message.
    SetCursorPos(0, 0);
    ASSERT_EQ(headless::cursorMoves().size(), 2u);
    EXPECT_EQ(headless::cursorMoves()[1].x, 900);
    EXPECT_EQ(headless::cursorMoves()[1].y, 450);

    pumpAll();
    ASSERT_THAT(messages(), ElementsAre(WM_MOUSEMOVE, WM_MOUSEMOVE));
    EXPECT_EQ(GET_X_LPARAM(received[0].lParam), 200);
    EXPECT_EQ(GET_Y_LPARAM(received[0].lParam), 100);
}

DEVMODEW modeOf(DWORD width, DWORD height, DWORD bits = 32) {
    DEVMODEW mode{};
    mode.dmSize = 220;
    // These flags name the members that carry a request; the others stay zero.
    mode.dmFields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT;
    mode.dmBitsPerPel = bits;
    mode.dmPelsWidth = width;
    mode.dmPelsHeight = height;
    return mode;
}

TEST_F(Display, OfferedModeIsPutInForceAndRestored) {
    DEVMODEW mode = modeOf(1024, 768);
    ASSERT_EQ(ChangeDisplaySettingsW(&mode, CDS_FULLSCREEN), DISP_CHANGE_SUCCESSFUL);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 768);
    RECT desktop{};
    // The desktop window must follow the mode, as callers may measure the screen through either
    // call.
    GetWindowRect(GetDesktopWindow(), &desktop);
    EXPECT_EQ(desktop.right, 1024);

    // A null mode asks for the original one, 1920 by 1080. It is recorded as a change without a
    // mode.
    EXPECT_EQ(ChangeDisplaySettingsW(nullptr, 0), DISP_CHANGE_SUCCESSFUL);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1920);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 1080);
    EXPECT_EQ(headless::displayChanges().size(), 2u);
    EXPECT_FALSE(headless::displayChanges()[1].mode.has_value());
}

TEST_F(Display, ModeTheDisplayLacksIsRefusedAndChangesNothing) {
    struct Case {
        DEVMODEW mode;
        DWORD flags;
    };
    // One mode is left on offer. The cases miss it by size, by colour depth and by a single line
    // of height, so a near match is not enough.
    headless::setDisplayModes({{1280, 1024, 32}});
    for (Case c : {Case{modeOf(1024, 768), CDS_FULLSCREEN}, Case{modeOf(1280, 1024, 16), 0},
                   Case{modeOf(1280, 1023), CDS_FULLSCREEN}}) {
        EXPECT_EQ(ChangeDisplaySettingsW(&c.mode, c.flags), DISP_CHANGE_BADMODE);
        EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1920);
    }
    DEVMODEW offered = modeOf(1280, 1024);
    // CDS_TEST asks whether the mode would be accepted, so success must leave the screen at 1920.
    EXPECT_EQ(ChangeDisplaySettingsW(&offered, CDS_TEST), DISP_CHANGE_SUCCESSFUL);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1920) << "a test changes nothing";
}

} // namespace
} // namespace platform::testing
