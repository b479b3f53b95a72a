// Swap pacing on a fake clock: consecutive swaps end at least one period
// apart, by sleeping only for what the frame left of the period; early
// wake-ups are slept again; a clock that went back or a forgotten swap
// waits for nothing.
#include "platform/internal/SwapPacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform::internal {
namespace {

using Nanoseconds = SwapPacer::Nanoseconds;
constexpr Nanoseconds kMillisecond = 1'000'000;
constexpr Nanoseconds kPeriod = 16'666'666; // 60 Hz

// A clock that only sleeps move (besides the frames the test plays); a
// sleep may be scripted to end early.
struct FakeTime {
    Nanoseconds now = 5'000 * kMillisecond;
    std::vector<Nanoseconds> sleeps;
    Nanoseconds shortenNextSleepBy = 0;

    SwapPacer pacer() {
        return SwapPacer([this] { return now; },
                         [this](Nanoseconds duration) {
                             sleeps.push_back(duration);
                             now += duration - shortenNextSleepBy;
                             shortenNextSleepBy = 0;
                         });
    }
};

TEST(SwapPacer, SwapsEndAPeriodApartSleepingOnlyWhatTheFrameLeft) {
    struct Case {
        const char* what;
        Nanoseconds frame; // time from one swap's return to the next swap's end
        Nanoseconds slept; // expected sleep
    };
    const Case cases[] = {
        {"a frame with no work", 0, kPeriod},
        {"a quick frame, no vertical sync", 3 * kMillisecond, kPeriod - 3 * kMillisecond},
        {"a swap that waited for vertical sync", kPeriod, 0},
        {"a long frame", 40 * kMillisecond, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeTime time;
        SwapPacer pacer = time.pacer();
        pacer.afterSwap(kPeriod);
        EXPECT_TRUE(time.sleeps.empty()) << "the first swap has nothing to wait for";
        for (int frame = 0; frame < 3; ++frame) {
            const Nanoseconds previous = time.now;
            time.sleeps.clear();
            time.now += c.frame;
            pacer.afterSwap(kPeriod);
            EXPECT_GE(time.now - previous, kPeriod);
            Nanoseconds slept = 0;
            for (Nanoseconds sleep : time.sleeps) {
                slept += sleep;
            }
            EXPECT_EQ(slept, c.slept);
        }
    }
}

TEST(SwapPacer, AnEarlyWakeUpIsSleptAgainUntilThePeriodIsOver) {
    FakeTime time;
    SwapPacer pacer = time.pacer();
    pacer.afterSwap(kPeriod);
    const Nanoseconds previous = time.now;
    time.now += 2 * kMillisecond;
    time.shortenNextSleepBy = 5 * kMillisecond;
    pacer.afterSwap(kPeriod);
    EXPECT_EQ(time.now - previous, kPeriod);
    EXPECT_EQ(time.sleeps,
              (std::vector<Nanoseconds>{kPeriod - 2 * kMillisecond, 5 * kMillisecond}));
}

TEST(SwapPacer, ClockGoneBackOrSwapForgottenWaitsForNothing) {
    FakeTime time;
    SwapPacer pacer = time.pacer();
    pacer.afterSwap(kPeriod);
    time.now -= 1'000 * kMillisecond;
    pacer.afterSwap(kPeriod);
    EXPECT_TRUE(time.sleeps.empty());
    time.now += kMillisecond;
    pacer.afterSwap(kPeriod);
    EXPECT_EQ(time.sleeps, (std::vector<Nanoseconds>{kPeriod - kMillisecond}))
        << "paced again from where the clock went";
    time.sleeps.clear();
    pacer.forget();
    pacer.afterSwap(kPeriod);
    EXPECT_TRUE(time.sleeps.empty());
}

TEST(SwapPacer, AClockThatDoesNotMoveCannotHoldTheSwapForever) {
    Nanoseconds sleeps = 0;
    SwapPacer pacer([] { return Nanoseconds{1}; }, [&sleeps](Nanoseconds) { ++sleeps; });
    pacer.afterSwap(kPeriod);
    pacer.afterSwap(kPeriod);
    EXPECT_GT(sleeps, 0);
    EXPECT_LT(sleeps, 100);
}

} // namespace
} // namespace platform::internal
