// Backend-independent platform core: the steady clock, read from the
// backend, and its opt-in fixed-step mode (ClockControl.h).
#include "platform/api/Clock.h"

#include "platform/api/ClockControl.h"
#include "platform/internal/NativeBackend.h"

#include <algorithm>

namespace platform {

namespace {

struct ClockState {
    bool fixed = false;
    std::int64_t fixedNow = 0;
    std::int64_t step = 0;
    // Added to the backend's reading. It grows when the fixed mode ends
    // ahead of the backend's clock, so that time goes on from the fixed
    // reading instead of going back.
    std::int64_t offset = 0;
};

ClockState& clockState() {
    static ClockState state;
    return state;
}

std::int64_t backendNow() {
    return native::steadyClockNanoseconds() + clockState().offset;
}

} // namespace

SteadyClock::time_point SteadyClock::now() noexcept {
    const ClockState& state = clockState();
    return time_point(duration(state.fixed ? state.fixedNow : backendNow()));
}

bool useFixedClockStep(SteadyClock::duration step) {
    if (step <= SteadyClock::duration::zero()) {
        return false;
    }
    ClockState& state = clockState();
    state.fixedNow = SteadyClock::now().time_since_epoch().count();
    state.step = step.count();
    state.fixed = true;
    return true;
}

void stepFixedClock() {
    ClockState& state = clockState();
    if (state.fixed) {
        state.fixedNow += state.step;
    }
}

void useBackendClock() {
    ClockState& state = clockState();
    if (!state.fixed) {
        return;
    }
    state.fixed = false;
    state.offset += std::max<std::int64_t>(0, state.fixedNow - backendNow());
}

bool fixedClockStepInUse() {
    return clockState().fixed;
}

} // namespace platform
