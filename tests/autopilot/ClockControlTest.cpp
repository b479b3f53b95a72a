// The clock's fixed-step mode: frozen until stepped, exactly one step per
// call whatever the backend's clock does, refused for steps that are not
// positive, frames of an OpenGL window exactly one step apart, and no step
// backwards when the backend's clock takes over again.
#include "HeadlessWindow.h"

namespace {

using namespace std::chrono_literals;
using platform::SteadyClock;
namespace hl = platform::headless;

// The starting reading is taken on the backend's clock, so the checks also show that the
// fixed-step mode begins at the current time and not at zero.
TEST_F(HeadlessTest, FixedStepFreezesTheClockUntilItIsStepped) {
    const SteadyClock::time_point start = SteadyClock::now();
    ASSERT_TRUE(platform::useFixedClockStep(10ms));
    EXPECT_TRUE(platform::fixedClockStepInUse());
    hl::advanceClock(5s);
    EXPECT_EQ(SteadyClock::now(), start) << "the backend's clock no longer counts";
    EXPECT_EQ(SteadyClock::now(), start) << "reading it does not move it";
    platform::stepFixedClock();
    platform::stepFixedClock();
    // Two steps of 10 ms give 20 ms; the 5 s the backend gained in between are left out.
    EXPECT_EQ(SteadyClock::now(), start + 20ms);

    platform::useBackendClock();
    EXPECT_FALSE(platform::fixedClockStepInUse());
    // The backend's 5 s are ahead of the 20 ms stepped, so the reading jumps forward to them and
    // the two are not added together.
    EXPECT_EQ(SteadyClock::now(), start + 5s) << "back on the backend's clock, which was ahead";
    platform::stepFixedClock();
    EXPECT_EQ(SteadyClock::now(), start + 5s) << "stepping does nothing while the mode is off";
}

// Ten steps of 1 s put the reading at start + 10 s while the backend stands at start + 2 s. The
// handover must hold 10 s, and the next 250 ms must count at once, not only after the backend has
// made up the 8 s between them.
TEST_F(HeadlessTest, BackendClockGoesOnFromFixedStepsThatRanAhead) {
    const SteadyClock::time_point start = SteadyClock::now();
    ASSERT_TRUE(platform::useFixedClockStep(1s));
    for (int i = 0; i < 10; ++i) {
        platform::stepFixedClock();
    }
    hl::advanceClock(2s);
    platform::useBackendClock();
    EXPECT_EQ(SteadyClock::now(), start + 10s) << "no step back to the backend's reading";
    hl::advanceClock(250ms);
    EXPECT_EQ(SteadyClock::now(), start + 10'250ms) << "and on at the backend's pace";
}

TEST_F(HeadlessTest, FixedStepRefusesStepsThatAreNotPositive) {
    const SteadyClock::time_point start = SteadyClock::now();
    EXPECT_FALSE(platform::useFixedClockStep(0ns));
    EXPECT_FALSE(platform::useFixedClockStep(-1ms));
    EXPECT_FALSE(platform::fixedClockStepInUse());

    // A refused call must leave a running mode as it was: after the refused -1 ms, one step still
    // moves the clock by 1 ms.
    ASSERT_TRUE(platform::useFixedClockStep(1ms));
    EXPECT_FALSE(platform::useFixedClockStep(-1ms));
    platform::stepFixedClock();
    EXPECT_EQ(SteadyClock::now(), start + 1ms) << "the step in force stays";
}

TEST_F(HeadlessTest, FramesAreExactlyOneStepApartWhateverTheyReallyTake) {
    // Integer division drops the fraction: a second over 60 is 16,666,666 ns, hence the expected
    // value below rather than 1.0 / 60.
    const auto sixtieth = std::chrono::duration_cast<SteadyClock::duration>(1s) / 60;
    ASSERT_TRUE(platform::useFixedClockStep(sixtieth));
    CountingWindow window;
    ASSERT_EQ(window.glStart(3, 3), KrGLWindow::kStarted);
    // The backend moves by less than a step, by far more and not at all. The clock is stepped
    // before each draw, as the delta would otherwise be zero.
    for (auto really : {1ms, 250ms, 0ms}) {
        hl::advanceClock(really);
        platform::stepFixedClock();
        window.glDrawScene();
        EXPECT_DOUBLE_EQ(window.getDeltaTime(), 16'666'666e-9);
    }
    EXPECT_EQ(window.updates, 3);
}

} // namespace
