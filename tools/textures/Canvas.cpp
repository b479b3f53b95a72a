// The texture tool's picture buffer.
#include "tools/textures/Canvas.h"

#include <algorithm>

Canvas::Canvas(int width, int height, Color fill)
    : mWidth(width), mHeight(height), mPixels(static_cast<size_t>(width) * height, fill) {
}

void Canvas::ForEach(const std::function<void(float x, float y, Color& pixel)>& paint) {
    for (int y = 0; y < mHeight; ++y) {
        for (int x = 0; x < mWidth; ++x) {
            paint(x + 0.5f, y + 0.5f, At(x, y));
        }
    }
}

// Both inputs and the result hold plain RGB, not RGB already multiplied by alpha.
void Canvas::Over(Color& pixel, const Color& color, float coverage) {
    const float alpha = std::clamp(coverage, 0.0f, 1.0f) * color.a;
    // Leaving here also keeps outAlpha above zero: clear over clear would divide zero by zero in
    // blend.
    if (alpha <= 0.0f) {
        return;
    }
    const float outAlpha = alpha + pixel.a * (1.0f - alpha);
    auto blend = [&](float top, float bottom) {
        // White at coverage 0.5 over a clear pixel gives white with alpha 0.5; the clear pixel's
        // RGB has no weight.
        return (top * alpha + bottom * pixel.a * (1.0f - alpha)) / outAlpha;
    };
    pixel = {blend(color.r, pixel.r), blend(color.g, pixel.g), blend(color.b, pixel.b), outAlpha};
}
