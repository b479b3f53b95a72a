// The ball: a round yellow face with big eyes and an open grin, shaded as
// a sphere lit from the top left, with a dark rim that reads at 25 pixels.
#include "tools/textures/Pictures.h"
#include "tools/textures/Shapes.h"

#include <algorithm>
#include <cmath>

namespace {

const Color kClear{1.0f, 0.85f, 0.2f, 0.0f};
const Color kYellow{1.0f, 0.84f, 0.16f};
const Color kDeepYellow{0.93f, 0.55f, 0.05f};
const Color kHighlight{1.0f, 0.98f, 0.78f};
const Color kRim{0.32f, 0.17f, 0.03f};
const Color kDark{0.18f, 0.07f, 0.03f};
const Color kTeeth{0.98f, 0.97f, 0.92f};
const Color kTongue{0.90f, 0.30f, 0.32f};
const Color kWhite{1.0f, 1.0f, 1.0f};

Color Skin(float nx, float ny) {
    // Darker towards the lower right edge, a soft highlight at the upper left.
    const float edge = std::clamp(std::hypot(nx + 0.15f, ny + 0.2f) / 1.15f, 0.0f, 1.0f);
    Color color = kYellow.Mix(kDeepYellow, Shapes::Smoothstep(0.35f, 1.0f, edge));
    const float shine = 1.0f - Shapes::Smoothstep(0.0f, 0.42f, std::hypot(nx + 0.38f, ny + 0.45f));
    return color.Mix(kHighlight, shine * 0.75f);
}

} // namespace

Canvas Pictures::Face(int size) {
    Canvas canvas(size, size, kClear);
    const float s = static_cast<float>(size);
    const float c = s * 0.5f;
    const float radius = s * 0.5f - 2.0f;
    const float rim = s * 0.045f;
    canvas.ForEach([&](float x, float y, Color& pixel) {
        const float nx = (x - c) / radius;
        const float ny = (y - c) / radius;
        const float head = Shapes::Circle(x, y, c, c, radius);
        Canvas::Over(pixel, Skin(nx, ny), Shapes::Inside(head));

        // Eyes: tall dark ovals with a glint each.
        for (float side : {-1.0f, 1.0f}) {
            const float ex = c + side * s * 0.15f;
            const float ey = s * 0.37f;
            Canvas::Over(pixel, kDark,
                         Shapes::Inside(Shapes::Ellipse(x, y, ex, ey, s * 0.062f, s * 0.098f)));
            Canvas::Over(
                pixel, kWhite,
                Shapes::Inside(Shapes::Circle(x, y, ex - s * 0.018f, ey - s * 0.04f, s * 0.022f)));
        }

        // The grin: the lower part of a disc, flat along its top.
        const float mouthTop = s * 0.56f;
        const float mouthDisc = Shapes::Circle(x, y, c, s * 0.50f, s * 0.31f);
        const float mouth = std::max(mouthDisc, mouthTop - y);
        if (mouth < s * 0.03f) {
            const float teeth = std::max(mouth, y - (mouthTop + s * 0.065f));
            const float tongue = std::max(mouth, Shapes::Circle(x, y, c, s * 0.86f, s * 0.15f));
            Color inside = kDark;
            Canvas::Over(inside, kTongue, Shapes::Inside(tongue));
            Canvas::Over(inside, kTeeth, Shapes::Inside(teeth));
            Canvas::Over(pixel, inside, Shapes::Inside(mouth));
            Canvas::Over(pixel, kRim, Shapes::Outline(mouth, s * 0.022f));
        }

        // The rim lies over the edge of the head and fades out with it.
        Canvas::Over(pixel, kRim, Shapes::Inside(head) * Shapes::Inside(-head - rim));
    });
    return canvas;
}
