// Placement and geometry of native windows: centring on the desktop, the
// client size after creation, the centre formula, and the fullscreen roads.
#include "TestWindows.h"

#include "framework/window/KrWindow.h"

namespace {

using namespace platform;
namespace hl = platform::headless;

// Checks where a KrWindow places itself and what its WindowDetails hold, both before and after
// InitWindow, on the headless platform. Tests that need a special desktop, frame or mode list set
// it before they construct the window, then read back positions, sizes and centres. The fullscreen
// tests also read the platform's record of display changes, which grows with a switch and with a
// restore, so they compare exact counts.
struct PlacementCase {
    int desktopWidth, desktopHeight;
    int width, height;
    int x, y;
};

class PlacementTest : public WindowTest, public ::testing::WithParamInterface<PlacementCase> {};

// InitWindow is not called, so the position has to be known before a native window exists. Each
// coordinate is half the difference between desktop and window: (1920 - 1024) / 2 = 448 and (1080
// - 768) / 2 = 156.
TEST_P(PlacementTest, CentersTheClientSizeOnTheDesktop) {
    const PlacementCase& c = GetParam();
    hl::setDesktopSize(c.desktopWidth, c.desktopHeight);
    KrWindow window("Placed", c.width, c.height, "placed");
    WindowDetails details = window.GetWindowDetails();
    EXPECT_EQ(details.x, c.x);
    EXPECT_EQ(details.y, c.y);
    EXPECT_EQ(window.GetWidth(), c.width);
    EXPECT_EQ(window.GetHeight(), c.height);
}

// The last case tells truncation from rounding down: (800 - 1025) / 2 is -112, where rounding down
// would give -113.
INSTANTIATE_TEST_SUITE_P(Desktops, PlacementTest,
                         ::testing::Values(PlacementCase{1920, 1080, 1024, 768, 448, 156},
                                           PlacementCase{1280, 1024, 1024, 768, 128, 128},
                                           // Odd differences truncate towards zero.
                                           PlacementCase{1025, 800, 1024, 767, 0, 16},
                                           // Larger than the desktop: negative, truncated.
                                           PlacementCase{800, 600, 1025, 768, -112, -84}));

// The requested size becomes the outer size. Left 4 plus right 8 take 12 from the width, top 27
// plus bottom 8 take 35 from the height, which leaves a client area of 1012 x 733.
TEST_F(WindowTest, FramedWindowEndsWithClientSmallerByTheFrame) {
    hl::setFrameInsets({4, 27, 8, 8});
    KrWindow window("Framed", 1024, 768, "framed");
    ASSERT_TRUE(window.InitWindow());
    WindowDetails d = window.GetWindowDetails();
    EXPECT_EQ(d.frameWidth, 12);
    EXPECT_EQ(d.frameHeight, 35);
    EXPECT_EQ(window.GetWidth(), 1024 - 12);
    EXPECT_EQ(window.GetHeight(), 768 - 35);
    EXPECT_EQ(d.outerWidth, 1024);
    EXPECT_EQ(d.outerHeight, 768);
    EXPECT_EQ(d.left, 448);
    EXPECT_EQ(d.top, 156);
    // The centre belongs to the outer rectangle, not the client area: 448 + 512 = 960 and 156 +
    // 384 = 540.
    EXPECT_EQ(d.centerX, 960);
    EXPECT_EQ(d.centerY, 540);
}

TEST_F(WindowTest, CenterOfAnOddWidthRoundsTowardsTheRight) {
    hl::setDesktopSize(1025, 800);
    KrWindow window("Odd", 1025, 600, "odd");
    ASSERT_TRUE(window.InitWindow());
    EXPECT_EQ(window.GetWindowDetails().left, 0);
    // Half the width is subtracted from the right edge: 1025 - 1025 / 2 = 1025 - 512 = 513. Adding
    // the half to the left edge would give 512.
    EXPECT_EQ(window.GetWindowDetails().centerX, 513);
}

TEST_F(WindowTest, RefusedFullscreenModeCreatesNoWindowAndGivesUpFullscreen) {
    // With no modes on offer the switch is refused, yet the attempt is still recorded.
    hl::setDisplayModes({});
    KrWindow window("Full", 1024, 768, "full");
    window.SetFullscreen(true);
    EXPECT_FALSE(window.InitWindow());
    EXPECT_EQ(*window.GetHWND(), nullptr);
    ASSERT_EQ(hl::displayChanges().size(), 1u);
    const hl::DisplayChange& change = hl::displayChanges()[0];
    ASSERT_TRUE(change.mode.has_value());
    EXPECT_EQ(change.mode->dmPelsWidth, 1024u);
    EXPECT_EQ(change.mode->dmPelsHeight, 768u);
    EXPECT_EQ(change.mode->dmBitsPerPel, 32u);
    EXPECT_EQ(change.flags, CDS_FULLSCREEN);
    // Fullscreen was given up, so the teardown restores no display mode.
    window.Destroy();
    EXPECT_EQ(hl::displayChanges().size(), 1u);
}

TEST_F(WindowTest, FullscreenCoversTheSwitchedScreenAndTheTeardownRestoresIt) {
    KrWindow window("Full", 1024, 768, "full");
    window.SetFullscreen(true);
    ASSERT_TRUE(window.InitWindow());
    WindowDetails d = window.GetWindowDetails();
    EXPECT_EQ(d.x, 0);
    EXPECT_EQ(d.y, 0);
    EXPECT_EQ(d.frameWidth, 0);
    EXPECT_EQ(window.GetWidth(), 1024);
    EXPECT_EQ(window.GetHeight(), 768);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024);
    window.Destroy();
    // One entry is the switch made by InitWindow, the other the restore made by Destroy; an entry
    // without a mode stands for the restore.
    ASSERT_EQ(hl::displayChanges().size(), 2u);
    EXPECT_FALSE(hl::displayChanges()[1].mode.has_value()) << "the saved mode is restored";
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1920);
}

// The registry names differ, so only the title is shared. The second InitWindow must succeed while
// the first window still exists.
TEST_F(WindowTest, WindowsWithTheSameTitleShareOneClass) {
    KrWindow first("Same", 200, 100, "first");
    KrWindow second("Same", 300, 100, "second");
    EXPECT_TRUE(first.InitWindow());
    EXPECT_TRUE(second.InitWindow());
}

TEST_F(WindowTest, ChildWindowHasABlankTitleAndSitsInItsParent) {
    KrWindow parent("Parent", 400, 300, "parent");
    ASSERT_TRUE(parent.InitWindow());
    KrWindow child(&parent, 10, 20, 100, 50, "child");
    EXPECT_STREQ(child.GetTitle(), " ");
    EXPECT_EQ(child.GetWindowDetails().x, 10);
    EXPECT_EQ(child.GetWindowDetails().y, 20);
    // The style is set before InitWindow, and the parent is created first so that the child has a
    // native window to sit in.
    child.SetWindowStyle(WS_CHILD);
    ASSERT_TRUE(child.InitWindow());
    // A windowed child's centre is in the parent's client coordinates.
    EXPECT_EQ(child.GetWindowDetails().centerX, 10 + 50);
    EXPECT_EQ(child.GetWindowDetails().centerY, 20 + 25);
}

} // namespace
