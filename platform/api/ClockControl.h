// Platform clock control: an opt-in fixed-step mode of SteadyClock, for
// programs that run the frames themselves and want them exactly one step
// apart however long each really takes (the autopilot plays faster than
// real time with it, the benchmark keeps its particle trail full).
//
// Rules a caller may rely on:
// - Off until asked for: SteadyClock reads the backend's clock (the
//   monotonic clock on the sdl backend, the test's clock on the headless
//   backend).
// - useFixedClockStep(step) freezes SteadyClock at its reading of that
//   moment. From then on it moves only when stepFixedClock() is called, by
//   exactly step each time; every reading in between gives the same time,
//   however many there are. A frame that follows one step therefore
//   measures a frame time of exactly step.
// - A step that is zero or negative is refused (false) and changes nothing.
// - useBackendClock() goes back to the backend's clock. Time never runs
//   backwards there either: when the fixed steps have run ahead of the
//   backend's clock, time goes on from the last fixed reading at the
//   backend's pace; when they have fallen behind, it jumps forward to the
//   backend's reading.
// - stepFixedClock() does nothing while the mode is off.
// - Everything runs on the one thread that reads the clock; nothing here is
//   locked.
#pragma once

#include "platform/api/Clock.h"

namespace platform {

bool useFixedClockStep(SteadyClock::duration step);
void stepFixedClock();
void useBackendClock();
bool fixedClockStepInUse();

} // namespace platform
