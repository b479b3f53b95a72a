// Backend-independent platform core (internal): keeps the buffer swaps of
// one window at least one refresh period apart.
//
// Called right after each swap, afterSwap() sleeps (it never spins) until
// one period has passed since the previous call returned. A swap that used
// up the period by itself (a driver that waits for vertical sync, a long
// frame) is not delayed at all. The first swap, and the first after a
// clock that went back, wait for nothing.
//
// The clock and the sleep are handed in: the real backend gives a steady
// clock and a real sleep, the headless backend its scripted time, and tests
// whatever shows what was waited for.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

namespace platform::internal {

class SwapPacer {
public:
    using Nanoseconds = std::int64_t;
    using ReadClock = std::function<Nanoseconds()>;
    using Sleep = std::function<void(Nanoseconds)>;

    // The backend's pacing clock and sleep (NativeBackend.h).
    SwapPacer();
    SwapPacer(ReadClock clock, Sleep sleep);

    // Returns once period (> 0) has passed since the previous call returned.
    void afterSwap(Nanoseconds period);
    // Forgets the previous swap, so the next one waits for nothing (the
    // window was hidden and drew nothing in between).
    void forget() { mLastSwap.reset(); }

private:
    ReadClock mClock;
    Sleep mSleep;
    std::optional<Nanoseconds> mLastSwap;
};

} // namespace platform::internal
