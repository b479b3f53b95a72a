// The mouse report: offsets from the window centre in screen pixels (right
// and up positive), the dropped move onto the centre, the cursor lock with
// its confinement and re-centring, the focus rule, and the button handler.
#include "TestWindows.h"

#include <optional>

namespace {

using namespace platform;
namespace hl = platform::headless;

using Report = std::pair<float, float>;

// A 1024 x 768 window on the 1920 x 1080 desktop has its centre at (960, 540).
constexpr int kCenterX = 960;
constexpr int kCenterY = 540;

struct MoveCase {
    const char* name;
    bool fullscreen;
    RECT frame; // left, top, right, bottom border
    POINT client;
    std::optional<Report> report;
};

class MouseMoveTest : public WindowTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(MouseMoveTest, ReportsTheOffsetFromTheCenter) {
    const MoveCase& c = GetParam();
    hl::setFrameInsets(c.frame);
    RecordingGLWindow window;
    window.SetFullscreen(c.fullscreen);
    ASSERT_EQ(window.glStart(3, 3), KrGLWindow::kStarted);
    hl::moveMouse(window.hwnd(), c.client.x, c.client.y);
    pump();
    if (c.report) {
        EXPECT_EQ(window.mouseReports, std::vector<Report>{*c.report});
    } else {
        EXPECT_TRUE(window.mouseReports.empty());
    }
}

// Windowed, the client point is mapped through the window's real frame, so
// the centre is found whatever the borders are; in fullscreen the client
// point is the screen point.
INSTANTIATE_TEST_SUITE_P(
    Moves, MouseMoveTest,
    ::testing::Values(
        MoveCase{"NoFrameOntoCenter", false, {0, 0, 0, 0}, {512, 384}, std::nullopt},
        MoveCase{"NoFrameRightAndUp", false, {0, 0, 0, 0}, {522, 374}, Report{10, 10}},
        MoveCase{"NoFrameLeftAndDown", false, {0, 0, 0, 0}, {492, 394}, Report{-20, -10}},
        MoveCase{"FramedOntoCenter", false, {4, 27, 8, 8}, {508, 357}, std::nullopt},
        MoveCase{"FramedRightAndUp", false, {4, 27, 8, 8}, {518, 347}, Report{10, 10}},
        MoveCase{"ThinFrameOntoCenter", false, {2, 20, 2, 2}, {510, 364}, std::nullopt},
        MoveCase{"FullscreenOntoCenter", true, {4, 27, 8, 8}, {512, 384}, std::nullopt},
        MoveCase{"FullscreenRightAndUp", true, {4, 27, 8, 8}, {522, 374}, Report{10, 10}}),
    [](const auto& info) { return std::string(info.param.name); });

bool isLockSquare(const std::optional<RECT>& r) {
    return r && r->left == kCenterX - 100 && r->top == kCenterY - 100 &&
           r->right == kCenterX + 100 && r->bottom == kCenterY + 100;
}

TEST_F(WindowTest, LockConfinesRecentersAndReportsMovementSinceLastReport) {
    RecordingGLWindow window;
    ASSERT_EQ(window.glStart(3, 3), KrGLWindow::kStarted);
    window.glLockCursor(true);
    hl::moveMouse(window.hwnd(), 522, 374);
    pump();
    ASSERT_FALSE(hl::confinements().empty());
    EXPECT_TRUE(isLockSquare(hl::confinements().back()));
    ASSERT_EQ(hl::cursorMoves().size(), 1u);
    EXPECT_EQ(hl::cursorMoves()[0].x, kCenterX);
    EXPECT_EQ(hl::cursorMoves()[0].y, kCenterY);
    // The move that re-centring causes lands on the centre and is dropped.
    pump();
    hl::moveMouse(window.hwnd(), 517, 384);
    pump();
    EXPECT_EQ(window.mouseReports, (std::vector<Report>{{10, 10}, {5, 0}}));
}

TEST_F(WindowTest, LockConfinesEvenWithoutMouseHandler) {
    RecordingGLWindow window("main", 1024, 768, /*withMouseHandler=*/false);
    ASSERT_EQ(window.glStart(3, 3), KrGLWindow::kStarted);
    window.glLockCursor(true);
    hl::moveMouse(window.hwnd(), 522, 374);
    pump();
    ASSERT_FALSE(hl::confinements().empty());
    EXPECT_TRUE(isLockSquare(hl::confinements().back()));
    EXPECT_TRUE(hl::cursorMoves().empty());
}

TEST_F(WindowTest, WithoutFocusNothingIsReportedAndTheLockIsLifted) {
    RecordingGLWindow window;
    ASSERT_EQ(window.glStart(3, 3), KrGLWindow::kStarted);
    window.glLockCursor(true);
    hl::moveMouse(window.hwnd(), 522, 374);
    pump();
    hl::focus(nullptr);
    pump();
    EXPECT_FALSE(window.hasFocus());
    ASSERT_FALSE(hl::confinements().empty());
    EXPECT_FALSE(hl::confinements().back().has_value()) << "focus loss lifts the confinement";
    size_t confined = hl::confinements().size();
    hl::moveMouse(window.hwnd(), 532, 374);
    pump();
    EXPECT_EQ(window.mouseReports.size(), 1u);
    EXPECT_EQ(hl::confinements().size(), confined) << "no confinement without the focus";
    // With the focus back, the next move confines again.
    hl::focus(window.hwnd());
    hl::moveMouse(window.hwnd(), 522, 374);
    pump();
    EXPECT_TRUE(isLockSquare(hl::confinements().back()));
}

TEST_F(WindowTest, MovesBeforeTheInitHandlerSucceededAreNotReported) {
    RecordingGLWindow window;
    window.initResult = false;
    ASSERT_EQ(window.glStart(3, 3), 0);
    hl::moveMouse(window.hwnd(), 522, 374);
    pump();
    EXPECT_TRUE(window.mouseReports.empty());
}

// Buttons reach their handler with the client point once the window is
// ready; a window without the handler (the game) takes clicks as nothing.
TEST_F(WindowTest, ButtonsReachTheirHandlerWithTheClientPointOnceReady) {
    RecordingGLWindow window;
    RecordingGLWindow plain("plain", 320, 240, false);
    window.initResult = false;
    ASSERT_EQ(window.glStart(3, 3), 0);
    hl::click(window.hwnd(), 10, 20);
    pump();
    EXPECT_TRUE(window.buttonReports.empty()) << "not ready";

    RecordingGLWindow ready("ready");
    ASSERT_EQ(ready.glStart(3, 3), KrGLWindow::kStarted);
    ASSERT_EQ(plain.glStart(3, 3), KrGLWindow::kStarted);
    hl::click(ready.hwnd(), 10, 20);
    hl::click(ready.hwnd(), 1000, 700, hl::MouseButton::Right);
    hl::click(plain.hwnd(), 5, 5);
    pump();
    using B = std::tuple<int, bool, int, int>;
    const std::vector<B> expected = {
        {KrGLWindow::kLeftButton, true, 10, 20},
        {KrGLWindow::kLeftButton, false, 10, 20},
        {KrGLWindow::kRightButton, true, 1000, 700},
        {KrGLWindow::kRightButton, false, 1000, 700},
    };
    EXPECT_EQ(ready.buttonReports, expected);
    EXPECT_TRUE(plain.buttonReports.empty());
}

} // namespace
