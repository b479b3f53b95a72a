// Backend-independent platform core: the wall clock, read from the backend,
// and its opt-in fixed-step mode (ClockControl.h).
#include "platform/Clock.h"

#include "platform/ClockControl.h"
#include "platform/internal/NativeBackend.h"

namespace platform {

namespace {

// Both counts are in nanoseconds, and they mean something only while inUse is true.
struct FixedStep {
    bool inUse = false;
    std::int64_t now = 0;
    std::int64_t step = 0;
};

FixedStep& fixedStep() {
    static FixedStep state;
    return state;
}

} // namespace

SystemClock::time_point SystemClock::now() noexcept {
    const FixedStep& fixed = fixedStep();
    if (fixed.inUse) {
        return time_point(duration(fixed.now));
    }
    return time_point(duration(native::wallClockNanoseconds()));
}

bool useFixedClockStep(SystemClock::duration step) {
    if (step <= SystemClock::duration::zero()) {
        return false;
    }
    FixedStep& fixed = fixedStep();
    // Read before inUse is set, so the first call freezes the backend's time. A repeated call
    // reads the fixed time back and changes only the step.
    fixed.now = SystemClock::now().time_since_epoch().count();
    fixed.step = step.count();
    fixed.inUse = true;
    return true;
}

void stepFixedClock() {
    FixedStep& fixed = fixedStep();
    if (fixed.inUse) {
        fixed.now += fixed.step;
    }
}

void useBackendClock() {
    // The old count stays behind but is not read again: useFixedClockStep overwrites it before it
    // sets inUse.
    fixedStep().inUse = false;
}

bool fixedClockStepInUse() {
    return fixedStep().inUse;
}

} // namespace platform
