// End-to-end test helper: a key held down on an X display (xdotool keydown)
// for as long as the object lives, released (keyup) when it goes, so that a
// failing test never leaves the key pressed.
#pragma once

#include <string>

class HeldKey {
public:
    HeldKey(std::string display, std::string keyName);
    ~HeldKey();
    HeldKey(const HeldKey&) = delete;
    HeldKey& operator=(const HeldKey&) = delete;

private:
    void runXdotool(const char* action);

    std::string mDisplay;
    std::string mKeyName;
};
