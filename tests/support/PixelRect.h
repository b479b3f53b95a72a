// Test support: a rectangle of RGBA pixels read back from a framebuffer,
// addressed with the window's convention (origin at the top-left corner,
// y growing downward), whatever the framebuffer's own row order.
#pragma once

#include <cstdint>
#include <functional>
#include <ostream>
#include <vector>

class PixelRect {
public:
    struct Rgba {
        std::uint8_t r = 0, g = 0, b = 0, a = 0;
        bool operator==(const Rgba&) const = default;
        // True when every channel differs by at most tolerance.
        bool Near(const Rgba& other, int tolerance) const;
    };

    // A box of pixels, both corners included; empty when nothing matched.
    struct Box {
        int left = 0, top = 0, right = -1, bottom = -1;
        bool Empty() const { return right < left || bottom < top; }
        bool operator==(const Box&) const = default;
    };

    PixelRect(int left, int top, int width, int height, std::vector<Rgba> pixels);

    int Left() const { return mLeft; }
    int Top() const { return mTop; }
    int Width() const { return mWidth; }
    int Height() const { return mHeight; }

    // The pixel at window coordinates (x, y), which must lie in the rectangle.
    Rgba At(int x, int y) const;

    // The number of pixels for which test holds, and the smallest box
    // around them.
    int Count(const std::function<bool(const Rgba&)>& test) const;
    Box BoundsOf(const std::function<bool(const Rgba&)>& test) const;

private:
    int mLeft, mTop, mWidth, mHeight;
    std::vector<Rgba> mPixels; // top row first
};

std::ostream& operator<<(std::ostream& out, const PixelRect::Rgba& pixel);
std::ostream& operator<<(std::ostream& out, const PixelRect::Box& box);
