// The Windows build played under Wine, from the Linux side, as a user plays
// it (scripts/windows --test runs these with the program_tests of tests/e2e;
// it names the launchers that start the Windows programs under Wine in
// KLINKERT_TEST_PROGRAM and KLINKERT_TEST_AUTOPILOT). What the Linux cases
// do not cover for the Windows backend: the window's size with the frame
// Windows gives it, Shift with D, the rest of a minimised window, and the
// autopilot's whole run.
#include "GamePixels.h"
#include "GameSession.h"
#include "HeldKey.h"
#include "ScreenImage.h"
#include "ToolRun.h"
#include "VirtualDisplay.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr size_t kNo = 1;

std::string launcher(const char* variable) {
    const char* value = std::getenv(variable);
    return value ? value : "";
}

ScreenImage Capture(GameSession& session, const XWindowInfo& window) {
    return ScreenImage::capture(session.display().name(), std::to_string(window.id));
}

// Answers No and waits until the paddle shows, with the pointer over the
// window so that it has the keyboard.
std::optional<XWindowInfo> StartWindowed(GameSession& session) {
    if (!session.answerBox("Fullscreen", kNo)) {
        return std::nullopt;
    }
    auto window = session.waitForGameWindow();
    if (!window) {
        return std::nullopt;
    }
    session.desktop().movePointer(window->x + window->width / 2, window->y + 100);
    const Clock::time_point deadline = Clock::now() + GameSession::kPatience;
    while (!PaddleSpan(Capture(session, *window)).found() && Clock::now() < deadline) {
        std::this_thread::sleep_for(100ms);
    }
    return window;
}

// The processor time a process has used so far (user and system), from /proc.
std::chrono::milliseconds CpuTime(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string field;
    long long ticks = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14 || i == 15) { // utime, stime
            ticks += std::stoll(field);
        }
    }
    return std::chrono::milliseconds(ticks * 1000 / sysconf(_SC_CLK_TCK));
}

class WineProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (launcher("KLINKERT_TEST_PROGRAM").empty()) {
            GTEST_SKIP() << "for the Windows build under Wine: bash scripts/windows --test";
        }
    }
};

// The framework gives the window a 1024 x 768 outer size, centred on the
// screen; Windows' frame (drawn by Wine where no window manager does) takes
// its share: the same border left, right and below, the caption above.
TEST_F(WineProgramTest, TheWindowIsTheGameSizeWithWindowsFrameCentredAndEscapeEnds) {
    GameSession session(1280, 1024);
    ASSERT_TRUE(session.ready());
    auto window = StartWindowed(session);
    ASSERT_TRUE(window) << "no window titled Klinkert!";
    session.screenshot("wine-windowed");
    const int border = window->x - (1280 - 1024) / 2;
    const int top = window->y - (1024 - 768) / 2;
    EXPECT_GT(border, 0);
    EXPECT_GT(top, border) << "a caption above";
    EXPECT_EQ(window->width, 1024 - 2 * border);
    EXPECT_EQ(window->height, 768 - top - border);
    session.pressKeyIn(*window, "Escape");
    EXPECT_EQ(session.program().waitForExit(GameSession::kPatience), 1);
    EXPECT_NE(session.program().output().find("killed (size after: 0)\n"), std::string::npos)
        << session.program().output();
}

// D moves the paddle; with Shift it is the capital, which the game does not read.
TEST_F(WineProgramTest, ShiftWithDLeavesThePaddleAndDAloneMovesIt) {
    GameSession session(1280, 1024);
    ASSERT_TRUE(session.ready());
    auto window = StartWindowed(session);
    ASSERT_TRUE(window);
    const Span start = PaddleSpan(Capture(session, *window));
    ASSERT_TRUE(start.found());
    {
        HeldKey shiftD(session.display().name(), "shift+d");
        std::this_thread::sleep_for(1500ms);
        EXPECT_EQ(PaddleSpan(Capture(session, *window)).first, start.first)
            << "Shift+D moved the paddle";
    }
    HeldKey d(session.display().name(), "d");
    const Clock::time_point deadline = Clock::now() + GameSession::kPatience;
    Span now = start;
    while (now.first <= start.first + 20 && Clock::now() < deadline) {
        std::this_thread::sleep_for(100ms);
        now = PaddleSpan(Capture(session, *window));
    }
    session.screenshot("wine-holding-d");
    EXPECT_GT(now.first, start.first + 20) << "D did not move the paddle";
}

// Minimised by the window manager, the game rests in its swap until the
// window comes back: at most 2 % of one core meanwhile.
TEST_F(WineProgramTest, AMinimizedWindowCostsAtMostTwoPercentOfACore) {
    setenv("KLINKERT_TEST_WINDOW_MANAGER", "openbox", 1);
    GameSession session(1280, 1024);
    unsetenv("KLINKERT_TEST_WINDOW_MANAGER");
    ASSERT_TRUE(session.ready());
    ASSERT_TRUE(session.display().managed()) << "openbox did not start";
    auto window = StartWindowed(session);
    ASSERT_TRUE(window);
    session.desktop().minimize(window->id);
    std::this_thread::sleep_for(2s); // the last frames and the minimise itself
    const auto used = CpuTime(session.program().pid());
    const Clock::time_point from = Clock::now();
    std::this_thread::sleep_for(5s);
    const auto spent = CpuTime(session.program().pid()) - used;
    const double share = std::chrono::duration<double>(spent).count() /
                         std::chrono::duration<double>(Clock::now() - from).count();
    EXPECT_LE(share, 0.02) << spent.count() << " ms of processor time while minimised";
    session.desktop().restore(window->id);
    EXPECT_TRUE(session.waitForFrame(*window)) << "no frame after the restore";
}

TEST_F(WineProgramTest, TheAutopilotClearsEveryShippedLevelAndEndsWithStatusOne) {
    const std::string autopilot = launcher("KLINKERT_TEST_AUTOPILOT");
    ASSERT_FALSE(autopilot.empty()) << "KLINKERT_TEST_AUTOPILOT names no launcher";
    VirtualDisplay display(1024, 768);
    ASSERT_TRUE(display.started());
    const ToolRun run =
        runTool(autopilot, {"--assets", KLINKERT_SOURCE_DIR "/assets", "--fps", "20"},
                display.name(), 590s);
    ASSERT_TRUE(run.status.has_value()) << "did not end in time\n" << run.output << run.errors;
    EXPECT_EQ(*run.status, 1) << run.output << run.errors;
    EXPECT_NE(run.output.find("all 4 levels cleared"), std::string::npos) << run.output;
}

} // namespace
