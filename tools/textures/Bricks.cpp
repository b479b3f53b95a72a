// The two brick pictures. Both are light and nearly grey, because the tile
// colours multiply them: a white brick would lose its bevel, a dark one its
// colour. The breakable brick is a smooth bevelled tile; the solid one a
// brushed metal plate in a frame, held by four rivets.
#include "tools/textures/Noise.h"
#include "tools/textures/Pictures.h"
#include "tools/textures/Shapes.h"

#include <algorithm>
#include <cmath>

namespace {

const Color kSeam{0.38f, 0.38f, 0.40f};
const Color kLight{1.0f, 1.0f, 1.0f};
const Color kShade{0.55f, 0.55f, 0.57f};
const Color kFaceTop{0.93f, 0.93f, 0.93f};
const Color kFaceBottom{0.80f, 0.80f, 0.81f};

const Color kMetal{0.74f, 0.75f, 0.77f};
const Color kFrameLight{0.97f, 0.97f, 0.97f};
const Color kFrameDark{0.30f, 0.30f, 0.32f};
const Color kRivet{1.0f, 1.0f, 1.0f};
const Color kRivetShadow{0.30f, 0.30f, 0.31f};

// Which way a bevel faces: lit from the top left, so the top and left
// slopes are light and the bottom and right ones dark. Returns the colour
// of the slope the point (x, y) lies on, inside a bevel of the given width.
Color Bevel(float x, float y, float w, float h, float width, const Color& light, const Color& dark,
            const Color& face) {
    const float left = x;
    const float top = y;
    const float right = w - x;
    const float bottom = h - y;
    const float nearest = std::min({left, top, right, bottom});
    if (nearest >= width) {
        return face;
    }
    // The slope of the nearest side; the diagonals through the corners split
    // the slopes as a picture frame's mitres do.
    const bool lit = top == nearest || left == nearest;
    const Color slope = lit ? light : dark;
    // A soft step from slope to face hides the pixel staircase of the edge.
    return slope.Mix(face, Shapes::Smoothstep(width - 2.0f, width, nearest));
}

void Rivet(Color& pixel, float x, float y, float cx, float cy, float radius) {
    // Shadow to the lower right, then the dome with a highlight.
    Canvas::Over(
        pixel, kRivetShadow.WithAlpha(0.7f),
        Shapes::Inside(Shapes::Circle(x, y, cx + radius * 0.25f, cy + radius * 0.3f, radius)));
    const float dome = Shapes::Circle(x, y, cx, cy, radius);
    const float light =
        1.0f - std::clamp(std::hypot(x - (cx - radius * 0.35f), y - (cy - radius * 0.35f)) /
                              (radius * 1.6f),
                          0.0f, 1.0f);
    Canvas::Over(pixel, kFrameDark.Mix(kRivet, 0.35f + 0.65f * light), Shapes::Inside(dome));
    Canvas::Over(pixel, kFrameDark, Shapes::Outline(dome, 1.5f));
}

} // namespace

Canvas Pictures::Block(int width, int height) {
    Canvas canvas(width, height, kFaceTop);
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    const float bevel = h * 0.11f;
    const float seam = 3.0f;
    const Noise grain(21);
    canvas.ForEach([&](float x, float y, Color& pixel) {
        Color face = kFaceTop.Mix(kFaceBottom, y / h);
        // A faint sheen across the upper part of the face.
        const float sheen = 1.0f - Shapes::Smoothstep(0.0f, h * 0.22f, std::abs(y - h * 0.30f));
        face = face.Mix(kLight, sheen * 0.35f);
        face = face * (0.985f + 0.03f * grain.Fractal(x / 18.0f, y / 18.0f, 3));
        Color color = Bevel(x, y, w, h, bevel + seam, kLight, kShade, face);
        const float edge = std::min({x, y, w - x, h - y});
        pixel = color.Mix(kSeam, 1.0f - Shapes::Smoothstep(seam - 1.0f, seam, edge));
    });
    return canvas;
}

Canvas Pictures::SolidBlock(int width, int height) {
    Canvas canvas(width, height, kMetal);
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    const float seam = 3.0f;
    const float frame = h * 0.17f;
    const float slope = 4.0f;
    const float rivet = frame * 0.36f;
    const float inset = seam + frame * 0.5f;
    const Noise brushed(31);
    canvas.ForEach([&](float x, float y, Color& pixel) {
        const float edge = std::min({x, y, w - x, h - y});
        Color color;
        if (edge < seam + frame) {
            // The raised frame: its outer slope lit from the top left.
            const Color band = kFrameDark.Mix(kFrameLight, 0.45f);
            color = Bevel(x - seam, y - seam, w - 2.0f * seam, h - 2.0f * seam, slope, kFrameLight,
                          kFrameDark, band);
        } else {
            // The sunken plate of brushed metal: noise stretched far along
            // the rows; its slope into the frame is lit the other way.
            const float streak = brushed.Fractal(x / 90.0f, y / 1.6f, 4);
            const Color plate = kMetal * (0.90f + 0.16f * streak);
            const float o = seam + frame;
            color = Bevel(x - o, y - o, w - 2.0f * o, h - 2.0f * o, slope, kFrameDark, kFrameLight,
                          plate);
        }
        pixel = color.Mix(kSeam, 1.0f - Shapes::Smoothstep(seam - 1.0f, seam, edge));
        // Rivets in the corners of the frame and in the middle of its long sides.
        for (float cx : {inset, w * 0.5f, w - inset}) {
            for (float cy : {inset, h - inset}) {
                Rivet(pixel, x, y, cx, cy, rivet);
            }
        }
    });
    return canvas;
}
