#include "MessageBoxDriver.h"

#include "ScreenImage.h"

#include <thread>

namespace {

constexpr int kDarkSum = 600;     // r + g + b below this is part of a frame
constexpr int kMinButtonRun = 30; // a frame's edge is at least this wide

using Run = std::pair<int, int>; // first and last x

bool isDark(Rgb c) {
    return c.r + c.g + c.b < kDarkSum;
}

std::vector<Run> longDarkRuns(const ScreenImage& image, int y) {
    std::vector<Run> runs;
    int start = -1;
    for (int x = 0; x <= image.width(); ++x) {
        bool dark = x < image.width() && isDark(image.at(x, y));
        if (dark && start < 0) {
            start = x;
        } else if (!dark && start >= 0) {
            if (x - start >= kMinButtonRun) {
                runs.push_back({start, x - 1});
            }
            start = -1;
        }
    }
    return runs;
}

} // namespace

MessageBoxDriver::MessageBoxDriver(XDesktop& desktop, std::string display)
    : mDesktop(desktop), mDisplay(std::move(display)) {
}

std::optional<XWindowInfo> MessageBoxDriver::waitForBox(const std::string& caption,
                                                        std::chrono::milliseconds timeout) {
    auto box = mDesktop.waitForWindow(caption, timeout);
    // Give the box a moment to draw itself before it is looked at.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    return box;
}

// Scans from the bottom up: the first row with long dark runs is the frames'
// bottom edge, the last one going up (before a gap of plain rows wider than
// a button) is their top edge.
std::vector<std::pair<int, int>> MessageBoxDriver::buttonCentres(const XWindowInfo& box) {
    ScreenImage image = ScreenImage::capture(mDisplay, std::to_string(box.id));
    int bottom = -1;
    int top = -1;
    std::vector<Run> edges;
    for (int y = image.height() - 1; y >= 0; --y) {
        auto runs = longDarkRuns(image, y);
        if (runs.empty()) {
            if (bottom >= 0 && y < bottom - 60) {
                break;
            }
            continue;
        }
        if (bottom < 0) {
            bottom = y;
        }
        top = y;
        edges = runs;
    }
    std::vector<std::pair<int, int>> centres;
    if (top < 0 || top == bottom) {
        return centres;
    }
    for (const Run& run : edges) {
        centres.push_back({box.x + (run.first + run.second) / 2, box.y + (top + bottom) / 2});
    }
    return centres;
}

// A box that is still drawing itself shows no buttons yet: look again a few
// times before giving up.
bool MessageBoxDriver::press(const XWindowInfo& box, size_t index) {
    auto centres = buttonCentres(box);
    for (int attempt = 0; attempt < 20 && index >= centres.size(); ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        centres = buttonCentres(box);
    }
    if (index >= centres.size()) {
        return false;
    }
    mDesktop.click(centres[index].first, centres[index].second);
    return true;
}
