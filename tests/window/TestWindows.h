// Test support for the window classes: a fixture that resets the headless
// platform and captures standard output, and an OpenGL window whose
// handlers record their calls.
#pragma once

#include "framework/window/KrGLWindow.h"
#include "framework/window/KrWindowManager.h"
#include "platform/headless/HeadlessControl.h"

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

// An OpenGL window with every handler bound to a recording member.
class RecordingGLWindow : public KrGLWindow {
public:
    explicit RecordingGLWindow(const char* name = "main", int width = 1024, int height = 768,
                               bool withMouseHandler = true)
        : KrGLWindow("Recording", width, height, name) {
        glInitFunc(&RecordingGLWindow::Init);
        glResizeFunc(&RecordingGLWindow::Resize);
        glKeyboard(&RecordingGLWindow::Keyboard);
        glDisplayFunc(&RecordingGLWindow::Display);
        glUpdateFunc(&RecordingGLWindow::Update);
        if (withMouseHandler) {
            glMouseFunc(&RecordingGLWindow::Mouse);
            glMouseButtonFunc(&RecordingGLWindow::MouseButton);
        }
    }

    bool Init() {
        calls.push_back("init");
        focusAtInit = mHasFocus;
        return initResult;
    }
    void Resize(int w, int h) { resizes.push_back({w, h}); }
    void Keyboard(bool* keys) {
        record("keyboard");
        keyTables.push_back(keys);
    }
    void Display() { record("display"); }
    void Update() { record("update"); }
    void Mouse(float dx, float dy) { mouseReports.push_back({dx, dy}); }
    void MouseButton(int button, bool down, int x, int y) {
        buttonReports.push_back({button, down, x, y});
    }

    platform::HWND hwnd() { return *GetHWND(); }
    bool closeRequested() const { return mCloseRequested; }
    bool ready() const { return mReady; }
    bool hasFocus() const { return mHasFocus; }
    const bool* keyTable() const { return mKeys.data(); }
    Clock::time_point startTime() const { return mStartTime; }

    // The frame handlers' calls, each with the number of buffer swaps done
    // before it.
    void record(const char* call) {
        calls.push_back(call);
        swapsSeen.push_back(platform::headless::glRecord().swaps);
    }

    bool initResult = true;
    bool focusAtInit = false;
    std::vector<std::string> calls;
    std::vector<int> swapsSeen;
    std::vector<std::pair<int, int>> resizes;
    std::vector<bool*> keyTables;
    std::vector<std::pair<float, float>> mouseReports;
    std::vector<std::tuple<int, bool, int, int>> buttonReports;
};

// Resets the headless platform, checks that no window is left registered
// from an earlier test, and collects what the code under test writes to
// standard output.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::headless::reset();
        ASSERT_EQ(KrWindowManager::GetSize(), 0) << "a window of an earlier test is registered";
        mSaved = std::cout.rdbuf(mOutput.rdbuf());
    }
    // The native windows that outlive their objects (as after Escape) go too.
    void TearDown() override {
        std::cout.rdbuf(mSaved);
        platform::headless::reset();
    }

    // The lines written since the last call.
    std::vector<std::string> takeLines() {
        std::vector<std::string> lines;
        std::string line;
        std::istringstream in(mOutput.str());
        while (std::getline(in, line)) {
            lines.push_back(line);
        }
        mOutput.str("");
        return lines;
    }

    // One pass of the pump; returns the quit flag.
    static bool pump() {
        bool quit = false;
        KrWindowManager::ProcessEvents(&quit);
        return quit;
    }

private:
    std::ostringstream mOutput;
    std::streambuf* mSaved = nullptr;
};
