// The clock's fixed-step mode: frozen until stepped, exactly one step per
// call whatever the backend's clock does, refused for steps that are not
// positive, and frames of an OpenGL window exactly one step apart.
#include "HeadlessWindow.h"

namespace {

using namespace std::chrono_literals;
using platform::SystemClock;
namespace hl = platform::headless;

const SystemClock::time_point kNoon{1'700'000'000s};

TEST_F(HeadlessTest, FixedStepFreezesTheClockUntilItIsStepped) {
    hl::setClock(kNoon);
    ASSERT_TRUE(platform::useFixedClockStep(10ms));
    EXPECT_TRUE(platform::fixedClockStepInUse());
    hl::advanceClock(5s);
    EXPECT_EQ(SystemClock::now(), kNoon) << "the backend's clock no longer counts";
    EXPECT_EQ(SystemClock::now(), kNoon) << "reading it does not move it";
    platform::stepFixedClock();
    platform::stepFixedClock();
    EXPECT_EQ(SystemClock::now(), kNoon + 20ms);

    platform::useBackendClock();
    EXPECT_FALSE(platform::fixedClockStepInUse());
    EXPECT_EQ(SystemClock::now(), kNoon + 5s) << "back on the backend's clock, which jumps";
    platform::stepFixedClock();
    EXPECT_EQ(SystemClock::now(), kNoon + 5s) << "stepping does nothing while the mode is off";
}

TEST_F(HeadlessTest, FixedStepRefusesStepsThatAreNotPositive) {
    hl::setClock(kNoon);
    EXPECT_FALSE(platform::useFixedClockStep(0ns));
    EXPECT_FALSE(platform::useFixedClockStep(-1ms));
    EXPECT_FALSE(platform::fixedClockStepInUse());

    ASSERT_TRUE(platform::useFixedClockStep(1ms));
    EXPECT_FALSE(platform::useFixedClockStep(-1ms));
    platform::stepFixedClock();
    EXPECT_EQ(SystemClock::now(), kNoon + 1ms) << "the step in force stays";
}

TEST_F(HeadlessTest, FramesAreExactlyOneStepApartWhateverTheyReallyTake) {
    const auto sixtieth = std::chrono::duration_cast<SystemClock::duration>(1s) / 60;
    ASSERT_TRUE(platform::useFixedClockStep(sixtieth));
    CountingWindow window;
    ASSERT_EQ(window.glStart(3, 3), KrGLWindow::kStarted);
    for (auto really : {1ms, 250ms, 0ms}) {
        hl::advanceClock(really);
        platform::stepFixedClock();
        window.glDrawScene();
        EXPECT_DOUBLE_EQ(window.getDeltaTime(), 16'666'666e-9);
    }
    EXPECT_EQ(window.updates, 3);
}

} // namespace
