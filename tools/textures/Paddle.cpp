// The paddle: a rounded silver bar with a cyan band in the middle and red
// end caps, lit from above, clear outside its outline.
#include "tools/textures/Pictures.h"
#include "tools/textures/Shapes.h"

#include <algorithm>
#include <cmath>

namespace {

const Color kClear{0.8f, 0.8f, 0.85f, 0.0f};
const Color kSilverTop{0.97f, 0.97f, 1.0f};
const Color kSilverBottom{0.52f, 0.55f, 0.62f};
const Color kCapTop{1.0f, 0.45f, 0.35f};
const Color kCapBottom{0.55f, 0.08f, 0.06f};
const Color kBandTop{0.55f, 0.95f, 1.0f};
const Color kBandBottom{0.05f, 0.45f, 0.62f};
const Color kOutline{0.10f, 0.10f, 0.14f};
const Color kGroove{0.16f, 0.16f, 0.22f};

// A rounded bar's vertical light: bright just above the middle, dark below.
Color Lit(const Color& top, const Color& bottom, float v) {
    const float t = Shapes::Smoothstep(0.15f, 1.0f, v);
    Color color = top.Mix(bottom, t);
    const float shine = 1.0f - Shapes::Smoothstep(0.0f, 0.16f, std::abs(v - 0.28f));
    return color.Mix({1.0f, 1.0f, 1.0f}, shine * 0.55f);
}

} // namespace

Canvas Pictures::Paddle(int width, int height) {
    Canvas canvas(width, height, kClear);
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    const float margin = 1.5f;
    const float radius = h * 0.5f - margin;
    const float capWidth = w * 0.16f;
    const float bandWidth = w * 0.18f;
    canvas.ForEach([&](float x, float y, Color& pixel) {
        const float body = Shapes::RoundedBox(x, y, margin, margin, w - margin, h - margin, radius);
        if (body > 1.0f) {
            return;
        }
        const float v = (y - margin) / (h - 2.0f * margin);
        Color color = Lit(kSilverTop, kSilverBottom, v);
        const float fromEnd = std::min(x, w - x);
        const float fromMiddle = std::abs(x - w * 0.5f);
        if (fromEnd < capWidth) {
            color = Lit(kCapTop, kCapBottom, v);
        } else if (fromMiddle < bandWidth * 0.5f) {
            color = Lit(kBandTop, kBandBottom, v);
        }
        // Grooves where the caps and the band meet the silver.
        const float groove =
            std::min(std::abs(fromEnd - capWidth), std::abs(fromMiddle - bandWidth * 0.5f));
        color = color.Mix(kGroove, Shapes::Inside(groove - h * 0.04f) * 0.85f);
        Canvas::Over(pixel, color, Shapes::Inside(body));
        Canvas::Over(pixel, kOutline, Shapes::Inside(body) * Shapes::Inside(-body - h * 0.07f));
    });
    return canvas;
}
