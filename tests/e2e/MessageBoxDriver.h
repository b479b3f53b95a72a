// End-to-end test helper: finds a message box of the program on the screen
// and presses one of its buttons with a real mouse click. On the virtual
// display the box answers to clicks, not to keys sent from outside.
//
// The box is the top-level window named after its caption. It is SDL's own
// box where the display has the X core fonts, and the desktop's dialog
// program (zenity) where it has not; the two look different, so the buttons
// are found by shape, not by colour: in a capture of the box, each button
// is a rectangle set off from the box's own colour (filled, as in SDL's box,
// or only framed, as in zenity's), side by side in the lowest row of things
// that are at least a button wide.
//
// Where the environment variable KLINKERT_TEST_BOX_KEYS is set (scripts/windows
// sets it for Wine, whose boxes draw their buttons in relief, grey on grey,
// and take keys from the pointer's window), a box is answered from the
// keyboard instead: Return chooses the leftmost button, the default one (Yes,
// OK), Escape any other (No).
#pragma once

#include "XDesktop.h"

#include <chrono>
#include <optional>
#include <string>
#include <vector>

class MessageBoxDriver {
public:
    MessageBoxDriver(XDesktop& desktop, std::string display);

    // Waits for the box captioned `caption` and for its buttons to show.
    std::optional<XWindowInfo> waitForBox(const std::string& caption,
                                          std::chrono::milliseconds timeout);
    // The centres of the box's buttons in screen coordinates, left to right;
    // none while the box has not drawn them.
    std::vector<std::pair<int, int>> buttonCenters(const XWindowInfo& box);
    // Clicks the button at `index` (0 is the leftmost), waiting a while for
    // the box to draw its buttons; false when it shows no such button.
    bool press(const XWindowInfo& box, size_t index);

private:
    XDesktop& mDesktop;
    std::string mDisplay;
};
