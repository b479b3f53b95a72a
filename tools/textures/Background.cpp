// The background: a deep blue-grey night with slow, faint clouds.
#include "tools/textures/Noise.h"
#include "tools/textures/Pictures.h"
#include "tools/textures/Shapes.h"

#include <cmath>

namespace {

const Color kTop{0.070f, 0.080f, 0.125f};
const Color kBottom{0.030f, 0.034f, 0.058f};
const Color kCloud{0.040f, 0.055f, 0.085f};

} // namespace

Canvas Pictures::Background(int width, int height) {
    Canvas canvas(width, height, kTop);
    const Noise clouds(11);
    const Noise grain(12);
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    canvas.ForEach([&](float x, float y, Color& pixel) {
        Color color = kTop.Mix(kBottom, y / h);
        // Soft cloud banks, stretched sideways.
        const float cloud = clouds.Fractal(x / 380.0f, y / 240.0f, 5);
        color = color + kCloud * (Shapes::Smoothstep(0.35f, 0.85f, cloud) * 1.2f);
        // A gentle darkening towards the corners keeps the eye in the middle.
        const float dx = (x / w - 0.5f) * 2.0f;
        const float dy = (y / h - 0.5f) * 2.0f;
        color = color * (1.0f - 0.28f * Shapes::Smoothstep(0.3f, 1.6f, dx * dx + dy * dy));
        // Less than one step of grain hides the banding of the dark gradient.
        const float dither =
            (grain.Lattice(static_cast<int>(x), static_cast<int>(y)) - 0.5f) / 255.0f;
        pixel = {color.r + dither, color.g + dither, color.b + dither, 1.0f};
    });
    return canvas;
}
