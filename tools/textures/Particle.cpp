// The particle: a soft round glow, white-hot in the middle and amber at the
// rim, whose alpha falls smoothly to nothing at the edge of the picture.
#include "tools/textures/Pictures.h"
#include "tools/textures/Shapes.h"

#include <cmath>

namespace {

const Color kCore{1.0f, 0.97f, 0.85f};
const Color kRim{1.0f, 0.62f, 0.22f};

} // namespace

Canvas Pictures::Particle(int size) {
    Canvas canvas(size, size, kRim.WithAlpha(0.0f));
    const float c = static_cast<float>(size) * 0.5f;
    canvas.ForEach([&](float x, float y, Color& pixel) {
        const float d = std::hypot(x - c, y - c) / c;
        const float glow = std::exp(-3.2f * d * d) * (1.0f - Shapes::Smoothstep(0.75f, 1.0f, d));
        pixel = kCore.Mix(kRim, Shapes::Smoothstep(0.0f, 0.8f, d)).WithAlpha(glow);
    });
    return canvas;
}
