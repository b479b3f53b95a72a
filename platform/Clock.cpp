// Backend-independent platform core: the wall clock, read from the backend.
#include "platform/Clock.h"

#include "platform/internal/NativeBackend.h"

namespace platform {

SystemClock::time_point SystemClock::now() noexcept {
    return time_point(duration(native::wallClockNanoseconds()));
}

} // namespace platform
