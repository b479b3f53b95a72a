/*
 * Runs ImageMagick's import through the shell, reads the binary PPM from its pipe and keeps the
 * pixels as RGB triples; a failed command gives an empty image, as its output has no valid header.
 */
#include "ScreenImage.h"

#include <cstdio>
#include <sstream>
#include <unistd.h>

namespace {

std::string readCommandOutput(const std::string& command) {
    std::string bytes;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        return bytes;
    }
    char buffer[65536];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        bytes.append(buffer, n);
    }
    pclose(pipe);
    return bytes;
}

} // namespace

// The display name and the window id come from the test itself (":N" and
// "root" or a number), so composing the command line is safe.
ScreenImage ScreenImage::capture(const std::string& display, const std::string& window) {
    ScreenImage image;
    image.parsePpm(readCommandOutput("DISPLAY=" + display + " import -window " + window +
                                     " -depth 8 ppm:- 2>/dev/null"));
    return image;
}

bool ScreenImage::parsePpm(const std::string& bytes) {
    std::istringstream in(bytes);
    std::string magic;
    int maxValue = 0;
    in >> magic >> mWidth >> mHeight >> maxValue;
    // Takes the one whitespace byte that ends the header; skipping more could swallow pixels whose
    // values look like spaces.
    in.get();
    size_t size = static_cast<size_t>(mWidth) * mHeight * 3;
    if (magic != "P6" || maxValue != 255 || mWidth <= 0 || mHeight <= 0 ||
        bytes.size() - static_cast<size_t>(in.tellg()) < size) {
        mWidth = mHeight = 0;
        return false;
    }
    mPixels.assign(bytes.begin() + in.tellg(), bytes.begin() + in.tellg() + size);
    return true;
}

Rgb ScreenImage::at(int x, int y) const {
    // Outside the image, and so everywhere in an empty one, the colour is black.
    if (x < 0 || y < 0 || x >= mWidth || y >= mHeight) {
        return {};
    }
    // Rows follow each other without padding: at width 10, pixel (2, 1) starts at byte 36.
    size_t i = (static_cast<size_t>(y) * mWidth + x) * 3;
    return {mPixels[i], mPixels[i + 1], mPixels[i + 2]};
}
