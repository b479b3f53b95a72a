// Platform clock: a steady clock at nanosecond resolution.
//
// SteadyClock meets the standard clock requirements, so its time points and
// durations work with std::chrono. It never runs backwards: setting the
// system time, forward or back, does not move it (on the sdl backend it is
// the monotonic clock), so a gap measured between two readings is never
// negative. Its zero point, SteadyClock::time_point{}, is some moment
// before the program started (not a calendar date): use it for gaps, never
// for the time of day. The headless backend lets a test step it forward,
// and any program may opt into a fixed-step mode in which it moves only
// when told to (platform/api/ClockControl.h); so nothing should assume it
// advances on its own.
#pragma once

#include <chrono>
#include <cstdint>

namespace platform {

struct SteadyClock {
    using rep = std::int64_t;
    using period = std::nano;
    using duration = std::chrono::duration<rep, period>;
    using time_point = std::chrono::time_point<SteadyClock>;
    static constexpr bool is_steady = true;

    static time_point now() noexcept;
};

} // namespace platform
