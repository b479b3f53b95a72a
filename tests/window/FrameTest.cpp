// The frame: handler order around the buffer swap, the key table handed
// over, delta and elapsed time on the steady clock, empty frames while not
// ready, and size messages reaching the resize handler.
#include "TestWindows.h"

namespace {

using namespace platform;
namespace hl = platform::headless;
using namespace std::chrono_literals;

TEST_F(WindowTest, FrameRunsDisplaySwapKeyboardUpdateInOrder) {
    RecordingGLWindow window;
    ASSERT_EQ(window.glStart(3, 3), KrGLWindow::kStarted);
    // The start has already run the init handler, so both records are emptied to leave only what
    // the frames add.
    window.calls.clear();
    window.swapsSeen.clear();
    window.glDrawScene();
    window.glDrawScene();
    EXPECT_EQ(window.calls, (std::vector<std::string>{"display", "keyboard", "update", "display",
                                                      "keyboard", "update"}));
    // One entry per handler call, holding the swaps made by then. The first display sees 0, its
    // swap follows, and keyboard and update see 1; the second display still sees 1 because its own
    // swap is yet to come.
    EXPECT_EQ(window.swapsSeen, (std::vector<int>{0, 1, 1, 1, 2, 2}))
        << "each frame presents after drawing and before the keyboard and the update";
    EXPECT_EQ(hl::glRecord().swaps, 2);
    ASSERT_EQ(window.keyTables.size(), 2u);
    EXPECT_EQ(window.keyTables[0], window.keyTable()) << "the table itself, not a copy";
    EXPECT_EQ(window.keyTables[1], window.keyTable());
}

TEST_F(WindowTest, DeltaTimeIsTheSteadyClockGapAndNeverNegative) {
    RecordingGLWindow window;
    ASSERT_EQ(window.glStart(3, 3), KrGLWindow::kStarted);
    hl::advanceClock(20ms);
    window.glDrawScene();
    EXPECT_DOUBLE_EQ(window.getDeltaTime(), 0.020) << "the first frame counts from the start";
    // The gap runs from the previous frame, so 16.5 ms gives 0.0165 and not the 0.0365 since the
    // start.
    hl::advanceClock(16'500us);
    window.glDrawScene();
    EXPECT_DOUBLE_EQ(window.getDeltaTime(), 0.0165);
    // A gap of minus two seconds is reported as 0, so code that multiplies by the delta never
    // moves backwards.
    hl::advanceClock(-2s); // the steady clock does not follow a clock set back
    window.glDrawScene();
    EXPECT_DOUBLE_EQ(window.getDeltaTime(), 0.0);
}

TEST_F(WindowTest, FramesBeforeStartAndAfterTeardownDoNothing) {
    RecordingGLWindow window;
    // There is no context yet, so the frame must return before it reaches a handler or the swap.
    window.glDrawScene();
    EXPECT_TRUE(window.calls.empty());
    ASSERT_EQ(window.glStart(3, 3), KrGLWindow::kStarted);
    hl::advanceClock(10ms);
    window.glDrawScene();
    window.Destroy();
    window.calls.clear();
    // A full second passes, yet the delta below stays at the 0.010 of the one real frame: a
    // skipped frame leaves the timing alone as well as the handlers.
    hl::advanceClock(1s);
    window.glDrawScene();
    EXPECT_TRUE(window.calls.empty());
    EXPECT_DOUBLE_EQ(window.getDeltaTime(), 0.010);
    EXPECT_EQ(hl::glRecord().swaps, 1);
}

TEST_F(WindowTest, ElapsedTimeIsWholeMicrosecondsWrappingAt32Bits) {
    RecordingGLWindow window;
    ASSERT_EQ(window.glStart(3, 3), KrGLWindow::kStarted);
    // 1.5 microseconds count as 1, because the fraction is cut off and not rounded.
    hl::advanceClock(1500ns);
    EXPECT_EQ(window.getElapsedTime(), 1.0);
    // One microsecond less than the limit, since the step above already supplied it; the half
    // microsecond left over is cut off again. The next microsecond passes the largest 32-bit
    // signed value and the result turns negative, after roughly 36 minutes of running.
    hl::advanceClock(std::chrono::microseconds(2147483647) - 1us);
    EXPECT_EQ(window.getElapsedTime(), 2147483647.0);
    hl::advanceClock(1us);
    EXPECT_EQ(window.getElapsedTime(), -2147483648.0);
}

TEST_F(WindowTest, MinimizeAndRestoreReachTheResizeHandler) {
    RecordingGLWindow window;
    ASSERT_EQ(window.glStart(3, 3), KrGLWindow::kStarted);
    hl::minimize(window.hwnd());
    // Each change is pumped before the next is made, so the handler sees them one at a time and in
    // order.
    pump();
    hl::restore(window.hwnd());
    pump();
    hl::resizeClient(window.hwnd(), 800, 600);
    pump();
    // The first entry comes from the start itself. Minimizing reports 0 by 0, so a resize handler
    // must cope with a zero height, for instance before dividing for an aspect ratio.
    EXPECT_EQ(window.resizes,
              (std::vector<std::pair<int, int>>{{1024, 768}, {0, 0}, {1024, 768}, {800, 600}}));
    EXPECT_EQ(window.GetWidth(), 800);
    EXPECT_EQ(window.GetHeight(), 600);
}

} // namespace
