// Icons made from 32-bit pixels (WindowServices.h).
#include "platform/api/WindowServices.h"
#include "platform/internal/Icon.h"

#include <cstddef>

namespace platform {

namespace {

// Limit for each side, in pixels.
constexpr int kMaxIconSide = 1024;

} // namespace

// The caller keeps its pixel array, as the icon holds a copy. The unnamed mask is not used.
HICON CreateIcon(HINSTANCE, int width, int height, BYTE planes, BYTE bitsPixel, const BYTE*,
                 const BYTE* xorBits) {
    if (planes != 1 || bitsPixel != 32 || !xorBits || width < 1 || height < 1 ||
        width > kMaxIconSide || height > kMaxIconSide) {
        return nullptr;
    }
    // Four bytes a pixel, so 32 by 32 takes 4096. The sides are widened before multiplying.
    const std::size_t bytes =
        static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    return new OpaqueIcon{width, height, std::vector<BYTE>(xorBits, xorBits + bytes)};
}

} // namespace platform
