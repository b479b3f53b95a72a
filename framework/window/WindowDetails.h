// Framework window layer: the geometry record of a native window.
#pragma once

#include <cstdint>

// Geometry of one KrWindow, in pixels. KrWindow::findCenterWindow keeps the
// centre, frame, outer size and edges; the constructors and setters keep the
// requested position; the constructors, setters and size messages keep the
// client size. Fields that findCenterWindow keeps are 0 until it first runs.
struct WindowDetails {
    // Centre of the window rectangle (frame included): screen coordinates for
    // a top-level window, the parent's client coordinates for a child.
    std::int32_t centerX = 0;
    std::int32_t centerY = 0;
    // Outer size minus client size (border and caption); 0 in fullscreen.
    std::int32_t frameWidth = 0;
    std::int32_t frameHeight = 0;
    // Requested position of the top-left corner.
    std::int32_t x = 0;
    std::int32_t y = 0;
    // Client size.
    std::int32_t width = 0;
    std::int32_t height = 0;
    // Size of the window rectangle, frame included.
    std::int32_t outerWidth = 0;
    std::int32_t outerHeight = 0;
    // Top and left edge of the window rectangle in screen coordinates; 0 in
    // fullscreen.
    std::int32_t top = 0;
    std::int32_t left = 0;
};
