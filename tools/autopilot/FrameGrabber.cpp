// Autopilot: the back buffer to a JPEG file.
#include "tools/autopilot/FrameGrabber.h"

#include "framework/util/KrImage.h"

#include <GL/glew.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Reads the back buffer into a tightly packed RGB array, reverses the order of its rows in a
// second buffer and gives that to KrImage to write as a JPEG. An empty size, a read error or lack
// of memory ends the work before a file is written.
constexpr int kQuality = 90;
constexpr int kBytesPerPixel = 3;

} // namespace

bool FrameGrabber::saveBackBuffer(const std::string& path, int width, int height) {
    if (width <= 0 || height <= 0) {
        std::fprintf(stderr, "autopilot: no picture of an empty window (%s)\n", path.c_str());
        return false;
    }
    const size_t rowBytes = static_cast<size_t>(width) * kBytesPerPixel;
    std::vector<unsigned char> bottomUp(rowBytes * static_cast<size_t>(height));
    glReadBuffer(GL_BACK);
    // OpenGL pads rows to 4 bytes by default: a width of 10 would take 32 bytes a row instead of
    // 30 and overrun the array.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
    if (glGetError() != GL_NO_ERROR) {
        std::fprintf(stderr, "autopilot: could not read the frame back for %s\n", path.c_str());
        return false;
    }
    // KrImage adopts a buffer from the C heap; rows go top first.
    auto* topDown = static_cast<unsigned char*>(std::malloc(bottomUp.size()));
    if (topDown == nullptr) {
        std::fprintf(stderr, "autopilot: no memory for the picture %s\n", path.c_str());
        return false;
    }
    // glReadPixels delivers the bottom row first; with height 3, row 0 is copied from row 2.
    for (int row = 0; row < height; ++row) {
        std::memcpy(topDown + static_cast<size_t>(row) * rowBytes,
                    bottomUp.data() + static_cast<size_t>(height - 1 - row) * rowBytes, rowBytes);
    }
    KrImage image(topDown, static_cast<int>(bottomUp.size()), width, height);
    return image.writeJPEGFile(path.c_str(), kQuality) == 0;
}
