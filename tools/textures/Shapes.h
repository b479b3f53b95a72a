// Signed distances of simple shapes, in pixels (negative inside), and the
// helpers that turn them into smooth, anti-aliased coverage.
#pragma once

class Shapes {
public:
    Shapes() = delete;

    static float Circle(float x, float y, float cx, float cy, float radius);
    static float Ellipse(float x, float y, float cx, float cy, float rx, float ry);
    // A rectangle from (left, top) to (right, bottom) with rounded corners.
    static float RoundedBox(float x, float y, float left, float top, float right, float bottom,
                            float radius);

    // Coverage of a pixel by the inside of a shape at signed distance d:
    // 1 inside, 0 outside, a one-pixel ramp across the edge.
    static float Inside(float d);
    // Coverage by a band of the given width centred on the shape's edge.
    static float Outline(float d, float width);
    static float Smoothstep(float edge0, float edge1, float x);
};
