#include "MessageBoxDriver.h"

#include "ScreenImage.h"

#include <cstdlib>
#include <map>
#include <thread>

namespace {

using namespace std::chrono_literals;

constexpr int kSetOff = 48;       // summed channel difference from the box's colour
constexpr int kMinButtonRun = 30; // a button is at least this wide
constexpr int kMaxButtonHeight = 80;
constexpr int kMinButtonHeight = 8;
constexpr int kEdgeSlack = 4; // rounded corners shorten a frame's edge rows
constexpr auto kPatience = 10s;
constexpr auto kPollInterval = 100ms;

using Run = std::pair<int, int>; // first and last x

int difference(Rgb a, Rgb b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// The colour most of the box shows.
Rgb boxColor(const ScreenImage& image) {
    std::map<unsigned, int> counts;
    unsigned best = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const Rgb c = image.at(x, y);
            const unsigned key = (unsigned(c.r) << 16) | (unsigned(c.g) << 8) | c.b;
            if (++counts[key] > counts[best]) {
                best = key;
            }
        }
    }
    return {std::uint8_t(best >> 16), std::uint8_t(best >> 8), std::uint8_t(best)};
}

std::vector<Run> longRuns(const ScreenImage& image, int y, Rgb background) {
    std::vector<Run> runs;
    int start = -1;
    for (int x = 0; x <= image.width(); ++x) {
        const bool setOff = x < image.width() && difference(image.at(x, y), background) > kSetOff;
        if (setOff && start < 0) {
            start = x;
        } else if (!setOff && start >= 0) {
            if (x - start >= kMinButtonRun) {
                runs.push_back({start, x - 1});
            }
            start = -1;
        }
    }
    return runs;
}

bool sameSpans(const std::vector<Run>& a, const std::vector<Run>& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::abs(a[i].first - b[i].first) > kEdgeSlack ||
            std::abs(a[i].second - b[i].second) > kEdgeSlack) {
            return false;
        }
    }
    return true;
}

} // namespace

MessageBoxDriver::MessageBoxDriver(XDesktop& desktop, std::string display)
    : mDesktop(desktop), mDisplay(std::move(display)) {
}

namespace {

bool answeredByKeys() {
    const char* keys = std::getenv("KLINKERT_TEST_BOX_KEYS");
    return keys && *keys;
}

// A box answered by keys is taken as drawn once it has stood this long.
constexpr auto kBoxDrawTime = 500ms;

} // namespace

std::optional<XWindowInfo> MessageBoxDriver::waitForBox(const std::string& caption,
                                                        std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    auto box = mDesktop.waitForWindow(caption, timeout);
    if (answeredByKeys()) {
        std::this_thread::sleep_for(kBoxDrawTime);
        return box;
    }
    while (box && buttonCenters(*box).empty()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return std::nullopt;
        }
        std::this_thread::sleep_for(kPollInterval);
    }
    return box;
}

// The buttons' rows: from the lowest row with button-wide runs up to a
// button's height above it, the rows whose runs span the same columns as
// the row with the most of them (the default button's highlight makes a
// frame a pixel larger than its neighbours').
std::vector<std::pair<int, int>> MessageBoxDriver::buttonCenters(const XWindowInfo& box) {
    const ScreenImage image = ScreenImage::capture(mDisplay, std::to_string(box.id));
    std::vector<std::pair<int, int>> centers;
    const Rgb background = image.width() > 0 ? boxColor(image) : Rgb{};
    int lowest = image.height() - 1;
    while (lowest >= 0 && longRuns(image, lowest, background).empty()) {
        --lowest;
    }
    std::vector<std::vector<Run>> rows; // rows[i] is row lowest - i
    std::vector<Run> spans;
    for (int y = lowest; y >= 0 && y > lowest - kMaxButtonHeight; --y) {
        rows.push_back(longRuns(image, y, background));
        if (rows.back().size() > spans.size()) {
            spans = rows.back();
        }
    }
    int top = -1, bottom = -1;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (sameSpans(rows[i], spans)) {
            bottom = bottom < 0 ? lowest - static_cast<int>(i) : bottom;
            top = lowest - static_cast<int>(i);
        }
    }
    if (spans.empty() || bottom - top < kMinButtonHeight) {
        return centers;
    }
    for (const Run& run : spans) {
        centers.push_back({box.x + (run.first + run.second) / 2, box.y + (top + bottom) / 2});
    }
    return centers;
}

bool MessageBoxDriver::press(const XWindowInfo& box, size_t index) {
    if (answeredByKeys()) {
        mDesktop.movePointer(box.x + box.width / 2, box.y + box.height / 2);
        std::this_thread::sleep_for(kBoxDrawTime);
        mDesktop.pressKey(index == 0 ? "Return" : "Escape");
        return true;
    }
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    auto centers = buttonCenters(box);
    while (index >= centers.size() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(kPollInterval);
        centers = buttonCenters(box);
    }
    if (index >= centers.size()) {
        return false;
    }
    mDesktop.click(centers[index].first, centers[index].second);
    return true;
}
