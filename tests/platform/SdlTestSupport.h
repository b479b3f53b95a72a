// Test support for the platform's SDL backend on a (virtual) display: a
// window class whose procedure records what it receives, and a pump that
// waits for the display's answers.
#pragma once

#include "platform/api/Platform.h"
#include "tests/platform/Received.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>
#include <vector>

namespace platform::testing {

inline std::vector<Received>& receivedMessages() {
    static std::vector<Received> received;
    return received;
}

inline LRESULT recordingProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    receivedMessages().push_back({hwnd, message, wParam, lParam});
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

inline constexpr const char16_t* kSdlTestClass = u"PlatformSdlTest";

inline void registerRecordingClass() {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = 48;
    windowClass.lpfnWndProc = &recordingProcedure;
    windowClass.lpszClassName = kSdlTestClass;
    RegisterClassExW(&windowClass); // a second registration is refused, which is fine
}

// Pumps and dispatches until done() holds or the time is up; whether it held.
inline bool pumpUntil(const std::function<bool()>& done,
                      std::chrono::milliseconds patience = std::chrono::seconds(10)) {
    auto deadline = std::chrono::steady_clock::now() + patience;
    while (std::chrono::steady_clock::now() < deadline) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        if (done()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

} // namespace platform::testing
