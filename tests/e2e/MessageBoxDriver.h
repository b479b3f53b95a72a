// End-to-end test helper: finds a message box of the program on the screen
// and presses one of its buttons with a real mouse click. On the virtual
// display the box answers to clicks, not to keys sent from outside.
//
// The box is the top-level window named after its caption. Its buttons are
// found in a capture of the box: each is framed by a dark border, and the
// frames' top edges are the lowest rows of the box with long dark runs.
#pragma once

#include "XDesktop.h"

#include <chrono>
#include <optional>
#include <string>
#include <vector>

class MessageBoxDriver {
public:
    MessageBoxDriver(XDesktop& desktop, std::string display);

    // Waits for the box captioned `caption`.
    std::optional<XWindowInfo> waitForBox(const std::string& caption,
                                          std::chrono::milliseconds timeout);
    // The centres of the box's buttons in screen coordinates, left to right.
    std::vector<std::pair<int, int>> buttonCentres(const XWindowInfo& box);
    // Clicks the button at `index` (0 is the leftmost); false when the box
    // has no such button.
    bool press(const XWindowInfo& box, size_t index);

private:
    XDesktop& mDesktop;
    std::string mDisplay;
};
