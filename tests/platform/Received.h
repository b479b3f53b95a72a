// Test support for the platform's tests: one message as a recording window
// procedure received it.
#pragma once

#include "platform/api/Platform.h"

namespace platform::testing {

struct Received {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

} // namespace platform::testing
