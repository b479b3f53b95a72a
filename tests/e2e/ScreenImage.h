// End-to-end test helper: the pixels of one X window (or the whole screen),
// captured with ImageMagick's import as 8-bit RGB.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
};

class ScreenImage {
public:
    // Captures the window with that id ("root" for the whole screen) on the
    // display. An empty image (width 0) when the capture failed.
    static ScreenImage capture(const std::string& display, const std::string& window);

    int width() const { return mWidth; }
    int height() const { return mHeight; }
    Rgb at(int x, int y) const;

private:
    bool parsePpm(const std::string& bytes);

    int mWidth = 0;
    int mHeight = 0;
    std::vector<std::uint8_t> mPixels;
};
