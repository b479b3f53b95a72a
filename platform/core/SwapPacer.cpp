// Backend-independent platform core: pacing of the buffer swaps.
#include "platform/internal/SwapPacer.h"

#include "platform/internal/NativeBackend.h"

#include <utility>

namespace platform::internal {
namespace {

// A sleep may end early (a signal); it is taken again for the rest, a few
// times at most, so a clock that does not move cannot hold the swap forever.
constexpr int kMostSleeps = 8;

} // namespace

SwapPacer::SwapPacer() : SwapPacer(native::pacingClockNanoseconds, native::sleepNanoseconds) {
}

SwapPacer::SwapPacer(ReadClock clock, Sleep sleep)
    : mClock(std::move(clock)), mSleep(std::move(sleep)) {
}

void SwapPacer::afterSwap(Nanoseconds period) {
    Nanoseconds now = mClock();
    if (mLastSwap && now >= *mLastSwap) {
        const Nanoseconds due = *mLastSwap + period;
        for (int sleeps = 0; now < due && sleeps < kMostSleeps; ++sleeps) {
            mSleep(due - now);
            now = mClock();
        }
    }
    mLastSwap = now;
}

} // namespace platform::internal
