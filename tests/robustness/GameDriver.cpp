/*
 * Splits the driving between two routes: window lookups, pointer moves and box clicks go through
 * mDesktop and mBoxes, while keys, keyboard focus, size and mapping go through xdotool processes.
 * waitForGameWindow has to succeed before the play and window calls, because it stores the id they
 * aim at, which is 0 until then. Each xdotool process is waited for, so the steps reach the
 * display in the order they are written.
 */
#include "GameDriver.h"

#include <cstdlib>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

constexpr size_t kNoButton = 1;
constexpr size_t kOkButton = 0;
const char* const kGameWindowName = "Klinkert!";

} // namespace

// Members are built in the order the class declares them, so mDisplay must stay ahead of mDesktop,
// and both ahead of mBoxes.
GameDriver::GameDriver(std::string display)
    : mDisplay(std::move(display)), mDesktop(mDisplay), mBoxes(mDesktop, mDisplay) {
}

bool GameDriver::answerWindowed(std::chrono::milliseconds patience) {
    auto box = mBoxes.waitForBox("Fullscreen", patience);
    return box && mBoxes.press(*box, kNoButton);
}

int GameDriver::answerErrorBoxes(const std::function<bool()>& running,
                                 std::chrono::milliseconds patience) {
    int answered = 0;
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (running() && std::chrono::steady_clock::now() < deadline) {
        // The short wait lets the loop ask `running` again soon after the program ends.
        if (auto box = mDesktop.waitForWindow("Error", 200ms)) {
            // The box needs a moment to draw its buttons.
            std::this_thread::sleep_for(500ms);
            answered += mBoxes.press(*box, kOkButton) ? 1 : 0;
            // Without this wait the next pass could find the box just answered and count it twice.
            mDesktop.waitForWindowGone("Error", 2s);
        }
    }
    return answered;
}

std::optional<XWindowInfo> GameDriver::waitForGameWindow(std::chrono::milliseconds patience) {
    auto window = mDesktop.waitForWindow(kGameWindowName, patience);
    if (window) {
        mWindowId = window->id;
    }
    return window;
}

std::optional<XWindowInfo> GameDriver::gameWindow() {
    for (const XWindowInfo& window : mDesktop.topLevelWindows()) {
        if (window.id == mWindowId) {
            return window;
        }
    }
    return std::nullopt;
}

void GameDriver::focusGameWindow() {
    if (auto window = gameWindow()) {
        mDesktop.movePointer(window->x + window->width / 2, window->y + window->height / 2);
        xdotool({"windowfocus", std::to_string(window->id)});
    }
}

void GameDriver::holdKeys(const std::vector<std::string>& keys,
                          std::chrono::milliseconds duration) {
    focusGameWindow();
    for (const std::string& key : keys) {
        xdotool({"keydown", key});
    }
    std::this_thread::sleep_for(duration);
    // Released in reverse, so that for {"shift", "a"} the letter goes up while Shift is still
    // down.
    for (auto key = keys.rbegin(); key != keys.rend(); ++key) {
        xdotool({"keyup", *key});
    }
}

void GameDriver::playBriefly() {
    holdKeys({"space"}, 300ms);
    holdKeys({"d"}, 400ms);
    holdKeys({"a"}, 400ms);
    holdKeys({"shift", "a"}, 200ms);
}

void GameDriver::quitWithEscape() {
    focusGameWindow();
    xdotool({"key", "Escape"});
}

void GameDriver::resize(int width, int height) {
    xdotool(
        {"windowsize", std::to_string(mWindowId), std::to_string(width), std::to_string(height)});
}

void GameDriver::minimize() {
    xdotool({"windowunmap", std::to_string(mWindowId)});
}

// Uses the stored id, since gameWindow() finds nothing while the window is unmapped.
void GameDriver::restore() {
    xdotool({"windowmap", "--sync", std::to_string(mWindowId)});
}

void GameDriver::xdotool(const std::vector<std::string>& args) {
    pid_t pid = fork();
    if (pid == 0) {
        // Set in the child only; the caller's own DISPLAY stays as it was.
        setenv("DISPLAY", mDisplay.c_str(), 1);
        std::vector<char*> argv{const_cast<char*>("xdotool")};
        for (const std::string& arg : args) {
            argv.push_back(const_cast<char*>(arg.c_str()));
        }
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        // Reached only when execvp fails; _exit ends the child without running the parent's exit
        // handlers or flushing its copied output buffers.
        _exit(127);
    }
    if (pid > 0) {
        waitpid(pid, nullptr, 0);
    }
}
