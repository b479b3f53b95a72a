// Autopilot: pictures of frames. Reads the colour buffer that is being drawn
// (the back buffer, before the swap) and writes it as a JPEG file with the
// framework's writer, top row first.
//
// Rule of use: with the window's OpenGL context current, after the frame
// has been drawn and before it is swapped.
#pragma once

#include <string>

class FrameGrabber {
public:
    FrameGrabber() = delete;

    // False after a message on standard error when the picture could not be
    // read or written.
    static bool saveBackBuffer(const std::string& path, int width, int height);
};
