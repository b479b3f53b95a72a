// Test support: an OpenGL window for the headless backend whose handlers
// only count, with the platform reset before and the clock handed back to
// the backend after each test.
#pragma once

#include "framework/window/KrGLWindow.h"
#include "platform/api/ClockControl.h"
#include "platform/headless/HeadlessControl.h"

#include <gtest/gtest.h>

class CountingWindow : public KrGLWindow {
public:
    CountingWindow() : KrGLWindow("Counting", 640, 480, "main") {
        glInitFunc(&CountingWindow::Init);
        glResizeFunc(&CountingWindow::Resize);
        glKeyboard(&CountingWindow::Keyboard);
        glDisplayFunc(&CountingWindow::Display);
        glUpdateFunc(&CountingWindow::Update);
    }

    bool Init() { return true; }
    void Resize(int, int) {}
    void Keyboard(bool*) {}
    void Display() {}
    void Update() { ++updates; }

    platform::HWND hwnd() { return *GetHWND(); }

    int updates = 0;
};

class HeadlessTest : public ::testing::Test {
protected:
    void SetUp() override { platform::headless::reset(); }
    void TearDown() override {
        platform::useBackendClock();
        platform::headless::reset();
    }
};
