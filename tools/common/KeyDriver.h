// Tools: a player's fingers, for the programs that play the real game in
// process (the autopilot, the benchmark). Holds and releases keys the way
// the SDL backend reports real ones: a WM_KEYDOWN when a key goes down and
// a WM_KEYUP when it comes up, posted to the game window's queue, so that
// the window's own message handling keeps its key table. Nothing is posted
// for a key that is already in the state asked for.
#pragma once

#include "platform/api/Platform.h"

#include <array>

class KeyDriver {
public:
    static constexpr unsigned kKeyA = 'A';
    static constexpr unsigned kKeyD = 'D';
    static constexpr unsigned kSpace = platform::VK_SPACE;

    explicit KeyDriver(platform::HWND window) : mWindow(window) {}

    // Puts the key (a virtual-key code) down or up. False when the message
    // could not be posted (the window is gone); the key then counts as up.
    bool hold(unsigned virtualKey, bool down);
    void releaseAll();

private:
    platform::HWND mWindow;
    std::array<bool, 256> mDown{};
};
