// A picture of the texture tool being painted: width x height colours, top
// row first, every pixel addressed by its integer position. Painters work in
// continuous coordinates; pixel (x, y) has its centre at (x + 0.5, y + 0.5).
#pragma once

#include "tools/textures/Color.h"

#include <functional>
#include <vector>

class Canvas {
public:
    Canvas(int width, int height, Color fill);

    int Width() const { return mWidth; }
    int Height() const { return mHeight; }

    const Color& At(int x, int y) const { return mPixels[Index(x, y)]; }
    Color& At(int x, int y) { return mPixels[Index(x, y)]; }

    // Calls paint for every pixel with its centre and the pixel to change.
    void ForEach(const std::function<void(float x, float y, Color& pixel)>& paint);

    // Lays color over the pixel with the given coverage (0..1), times the
    // colour's own alpha: the usual "over" operation, alpha included.
    static void Over(Color& pixel, const Color& color, float coverage);

private:
    int Index(int x, int y) const { return y * mWidth + x; }

    int mWidth;
    int mHeight;
    std::vector<Color> mPixels;
};
