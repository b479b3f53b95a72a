// Test support for the platform's unit tests: a fresh headless platform per
// test, and windows whose procedure records every message it receives.
#pragma once

#include "platform/api/Platform.h"
#include "platform/headless/HeadlessControl.h"
#include "tests/platform/Received.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

namespace platform::testing {

class RecordingWindows : public ::testing::Test {
protected:
    static inline std::vector<Received> received;
    // The answer the procedure gives WM_CREATE (-1 refuses the window).
    static inline LRESULT createAnswer = 0;
    // Whether the procedure hands WM_CLOSE to the default handling.
    static inline bool closeByDefault = true;

    static constexpr const char16_t* kClass = u"RecordingWindow";

    void SetUp() override {
        headless::reset();
        received.clear();
        createAnswer = 0;
        closeByDefault = true;
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = 48;
        windowClass.lpfnWndProc = &procedure;
        windowClass.lpszClassName = kClass;
        windowClass.hbrBackground = CreateSolidBrush(RGB(210, 210, 210));
        ASSERT_NE(RegisterClassExW(&windowClass), 0);
    }

    void TearDown() override { headless::reset(); }

    static LRESULT procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        received.push_back({hwnd, message, wParam, lParam});
        if (message == WM_CREATE) {
            return createAnswer;
        }
        if (message == WM_CLOSE && !closeByDefault) {
            return 0;
        }
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }

    static HWND makeWindow(int x = 100, int y = 100, int width = 320, int height = 240,
                           DWORD style = WS_OVERLAPPEDWINDOW, HWND parent = nullptr,
                           void* param = nullptr) {
        return CreateWindowExW(0, kClass, u"test", style, x, y, width, height, parent, nullptr,
                               nullptr, param);
    }

    // Whether a handle is a live window.
    static bool isLive(HWND hwnd) {
        RECT rect{};
        return GetWindowRect(hwnd, &rect);
    }

    // The message numbers received, optionally only those of one window.
    static std::vector<UINT> messages(HWND only = nullptr) {
        std::vector<UINT> numbers;
        for (const Received& entry : received) {
            if (!only || entry.hwnd == only) {
                numbers.push_back(entry.message);
            }
        }
        return numbers;
    }

    // Takes and dispatches every pending message of the thread, WM_QUIT aside.
    static void pumpAll() {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE) && msg.message != WM_QUIT) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
};

} // namespace platform::testing
