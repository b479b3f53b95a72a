// Backend-independent platform core: handles. Values come from one counter
// and are never reused; the desktop has a fixed one; a window's device
// context is made on first use.
#include "platform/internal/Core.h"

namespace platform::internal {

std::uintptr_t nextHandleValue() {
    // Start well above the desktop's handle; step by 4 like real handles do.
    static std::uintptr_t next = 0x1000;
    next += 4;
    return next;
}

HWND desktopHandle() {
    return reinterpret_cast<HWND>(std::uintptr_t{0x10});
}

WindowRecord* findWindow(HWND hwnd) {
    return hwnd ? core().windows.find(hwnd) : nullptr;
}

HDC windowDeviceContext(HWND hwnd) {
    WindowRecord* window = findWindow(hwnd);
    if (!window) {
        return nullptr;
    }
    if (!window->dc) {
        window->dc = core().deviceContexts.add(
            std::make_unique<DeviceContextRecord>(DeviceContextRecord{hwnd}));
    }
    return window->dc;
}

} // namespace platform::internal
