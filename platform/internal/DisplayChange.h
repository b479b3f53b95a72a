// The record of one ChangeDisplaySettingsW call. The core keeps every call
// in order (internal/Core.h); the headless backend's control header hands
// the list to tests.
#pragma once

#include "platform/api/Display.h"
#include "platform/api/WinTypes.h"

#include <optional>

namespace platform::internal {

struct DisplayChange {
    std::optional<DEVMODEW> mode; // none: a restore
    DWORD flags;
    LONG result;
};

} // namespace platform::internal
