/*
 * Keeps a block of pixels under window coordinates: single pixels are looked up by position, and a
 * caller's test can be run over the whole block to count matches or box them in. The constructor
 * ties the pixel count to the size, and the index arithmetic of the lookups relies on that.
 */
#include "tests/support/PixelRect.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <utility>

bool PixelRect::Rgba::Near(const Rgba& other, int tolerance) const {
    // Channels are promoted to int before subtracting, so 0 - 255 gives -255 instead of wrapping.
    return std::abs(r - other.r) <= tolerance && std::abs(g - other.g) <= tolerance &&
           std::abs(b - other.b) <= tolerance && std::abs(a - other.a) <= tolerance;
}

PixelRect::PixelRect(int left, int top, int width, int height, std::vector<Rgba> pixels)
    : mLeft(left), mTop(top), mWidth(width), mHeight(height), mPixels(std::move(pixels)) {
    // Looks at the member because the parameter has already been moved from.
    if (mPixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) {
        throw std::invalid_argument("PixelRect: pixel count does not match its size");
    }
}

PixelRect::Rgba PixelRect::At(int x, int y) const {
    const int column = x - mLeft;
    const int row = y - mTop;
    if (column < 0 || column >= mWidth || row < 0 || row >= mHeight) {
        throw std::out_of_range("PixelRect: pixel outside the rectangle");
    }
    // With left 10, top 20 and width 4, At(12, 21) is column 2, row 1, index 6.
    return mPixels[static_cast<size_t>(row) * mWidth + column];
}

int PixelRect::Count(const std::function<bool(const Rgba&)>& test) const {
    int count = 0;
    for (const Rgba& pixel : mPixels) {
        count += test(pixel) ? 1 : 0;
    }
    return count;
}

PixelRect::Box PixelRect::BoundsOf(const std::function<bool(const Rgba&)>& test) const {
    // Starts inside out, so the first match sets all four edges and no match leaves it empty.
    Box box{mLeft + mWidth, mTop + mHeight, mLeft - 1, mTop - 1};
    for (int row = 0; row < mHeight; ++row) {
        for (int column = 0; column < mWidth; ++column) {
            if (!test(mPixels[static_cast<size_t>(row) * mWidth + column])) {
                continue;
            }
            box.left = std::min(box.left, mLeft + column);
            box.right = std::max(box.right, mLeft + column);
            box.top = std::min(box.top, mTop + row);
            box.bottom = std::max(box.bottom, mTop + row);
        }
    }
    // Every empty result becomes the default box, so empty boxes compare equal.
    return box.Empty() ? Box{} : box;
}

std::ostream& operator<<(std::ostream& out, const PixelRect::Rgba& pixel) {
    // Without int() the 8-bit channels would print as characters.
    return out << "rgba(" << int(pixel.r) << ", " << int(pixel.g) << ", " << int(pixel.b) << ", "
               << int(pixel.a) << ")";
}

std::ostream& operator<<(std::ostream& out, const PixelRect::Box& box) {
    if (box.Empty()) {
        return out << "box(empty)";
    }
    return out << "box(" << box.left << ", " << box.top << ") to (" << box.right << ", "
               << box.bottom << ")";
}
