// Platform clock: the system wall clock at nanosecond resolution.
//
// SystemClock meets the standard clock requirements, so its time points and
// durations work with std::chrono. It is a wall clock, not a steady one: it
// may jump, also backwards, when the system time is set (a frame time
// measured with it may then be negative). Its zero point,
// SystemClock::time_point{}, is the epoch. The headless backend lets a test
// set and step it, and any program may opt into a fixed-step mode in which
// it moves only when told to (platform/ClockControl.h); so nothing should
// assume it advances on its own.
#pragma once

#include <chrono>
#include <cstdint>

namespace platform {

struct SystemClock {
    using rep = std::int64_t;
    using period = std::nano;
    using duration = std::chrono::duration<rep, period>;
    using time_point = std::chrono::time_point<SystemClock>;
    static constexpr bool is_steady = false;

    static time_point now() noexcept;
};

} // namespace platform
