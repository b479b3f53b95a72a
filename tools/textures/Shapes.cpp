// Distance functions of the texture tool.
#include "tools/textures/Shapes.h"

#include <algorithm>
#include <cmath>

float Shapes::Circle(float x, float y, float cx, float cy, float radius) {
    return std::hypot(x - cx, y - cy) - radius;
}

// Not an exact distance, but exact on the axes and close enough near the
// edge for anti-aliasing of the gently curved ellipses the pictures use.
float Shapes::Ellipse(float x, float y, float cx, float cy, float rx, float ry) {
    const float nx = (x - cx) / rx;
    const float ny = (y - cy) / ry;
    const float k = std::hypot(nx, ny);
    return (k - 1.0f) * std::min(rx, ry);
}

float Shapes::RoundedBox(float x, float y, float left, float top, float right, float bottom,
                         float radius) {
    const float cx = (left + right) * 0.5f;
    const float cy = (top + bottom) * 0.5f;
    const float qx = std::abs(x - cx) - ((right - left) * 0.5f - radius);
    const float qy = std::abs(y - cy) - ((bottom - top) * 0.5f - radius);
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

float Shapes::Inside(float d) {
    return std::clamp(0.5f - d, 0.0f, 1.0f);
}

float Shapes::Outline(float d, float width) {
    return Inside(std::abs(d) - width * 0.5f);
}

float Shapes::Smoothstep(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}
